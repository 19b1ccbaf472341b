// The desktop's keyboard and mouse as the PC's: SDL's events handed to the
// front ends' shared input rules.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

#include "zelmora/platform/frontend/pc_input.h"
#include "zelmora/platform/frontend/viewport.h"

namespace pc::sdl {

class DesktopInput {
 public:
  void Key(const SDL_KeyboardEvent& event, uint64_t now);  // a key went down or up
  void Repeat(uint64_t now);  // the held key's repeats that fell due, into the buffer while it has room
  // The pointer at (x, y) of the window, whose picture of `screen` pixels lies at `dest`.
  void Motion(int x, int y, frontend::Size screen, frontend::Rect dest) { input_.Motion(x, y, screen, dest); }
  void Button(uint8_t sdlButton, bool down);
  void PointerLost() { input_.PointerLost(); }  // the pointer left or entered: its next position starts afresh
  void FocusLost() { input_.FocusLost(); }      // no key repeats, no button stays down
  void SetObserver(frontend::InputObserver* observer) { input_.SetObserver(observer); }

 private:
  frontend::PcInput input_;
};

}  // namespace pc::sdl
