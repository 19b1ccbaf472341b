// A front end's keyboard and mouse as the PC's: key events become BIOS
// keystrokes with the PC keyboard's own repeat, pointer motion over the
// picture becomes the mouse driver's motion, buttons its button bits.
#pragma once
#include <cstdint>

#include "zelmora/platform/frontend/key_map.h"
#include "zelmora/platform/frontend/typematic.h"
#include "zelmora/platform/frontend/viewport.h"

namespace pc::frontend {

// Told of each change the host's input makes to the machine, as it is made.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void Keystroke(uint8_t character, uint8_t scan) = 0;  // went into the keyboard buffer
  virtual void MouseMoved() = 0;                                // the driver's position moved
  virtual void MouseButton(uint8_t bit, bool down) = 0;
};

class PcInput {
 public:
  void SetObserver(InputObserver* observer) { observer_ = observer; }  // null: none

  // `key` went down (or up) with `modifiers` (Modifier bits) in effect; `echo` is
  // the host's own repeat of a held key, which the PC keyboard replaces by its own.
  void Key(frontend::Key key, bool down, bool echo, uint8_t modifiers, uint64_t now);
  // The held key's repeats that fell due, into the buffer while it has room.
  void Repeat(uint8_t modifiers, uint64_t now);
  // The pointer at (x, y) of the host's surface, whose picture of `screen` pixels lies at `dest`.
  void Motion(int x, int y, Size screen, Rect dest);
  void Button(uint8_t bit, bool down);  // bit 1 left, 2 right, 4 middle
  void PointerLost();  // the pointer left or entered: its next position starts afresh
  void FocusLost();    // no key repeats, no button stays down

 private:
  bool Push(frontend::Key key, uint8_t modifiers);  // false when the key gives nothing or the buffer is full

  InputObserver* observer_ = nullptr;
  Typematic typematic_;
  uint8_t buttons_ = 0;
  bool pointerKnown_ = false;
  int pointerX_ = 0;
  int pointerY_ = 0;
  double motionX_ = 0;  // motion below one emulated pixel, kept for the next
  double motionY_ = 0;
};

}  // namespace pc::frontend
