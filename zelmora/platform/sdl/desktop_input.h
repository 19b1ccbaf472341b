// The desktop's keyboard and mouse as the PC's: key events become BIOS
// keystrokes with the PC keyboard's own repeat, pointer motion over the
// picture becomes the mouse driver's motion, buttons its button bits.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

#include "zelmora/platform/sdl/typematic.h"
#include "zelmora/platform/frontend/viewport.h"

namespace pc::sdl {

class DesktopInput {
 public:
  void Key(const SDL_KeyboardEvent& event, uint64_t now);  // a key went down or up
  void Repeat(uint64_t now);  // the held key's repeats that fell due, into the buffer while it has room
  // The pointer at (x, y) of the window, whose picture of `screen` pixels lies at `dest`.
  void Motion(int x, int y, frontend::Size screen, frontend::Rect dest);
  void Button(uint8_t sdlButton, bool down);
  void PointerLost();  // the pointer left or entered: its next position starts afresh
  void FocusLost();    // no key repeats, no button stays down

 private:
  static bool Push(SDL_Scancode key);  // false when the key gives nothing or the buffer is full

  Typematic typematic_;
  uint8_t buttons_ = 0;
  bool pointerKnown_ = false;
  int pointerX_ = 0;
  int pointerY_ = 0;
  double motionX_ = 0;  // motion below one emulated pixel, kept for the next
  double motionY_ = 0;
};

}  // namespace pc::sdl
