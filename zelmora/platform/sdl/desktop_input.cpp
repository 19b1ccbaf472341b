// Keyboard and mouse of the desktop into the emulated PC.
#include "zelmora/platform/sdl/desktop_input.h"

#include "zelmora/platform/pc.h"
#include "zelmora/platform/sdl/key_map.h"

namespace pc::sdl {

bool DesktopInput::Push(SDL_Scancode key) {
  const auto stroke = MapKey(key, static_cast<uint16_t>(SDL_GetModState()));
  // A full buffer drops the keystroke, as the BIOS does.
  return stroke && pc::PushKey(stroke->character, stroke->scan);
}

void DesktopInput::Key(const SDL_KeyboardEvent& event, uint64_t now) {
  const SDL_Scancode key = event.keysym.scancode;
  if (event.type == SDL_KEYUP) {
    typematic_.Release(key);
    return;
  }
  if (event.repeat != 0) return;  // the PC keyboard repeats on its own schedule
  if (MapKey(key, event.keysym.mod)) {
    typematic_.Press(key, now);
    Push(key);
  } else {
    typematic_.Stop();  // a PC repeats only the key pressed last
  }
}

void DesktopInput::Repeat(uint64_t now) {
  const uint32_t repeats = typematic_.Due(now);
  for (uint32_t i = 0; i < repeats; ++i) {
    if (!Push(typematic_.Held())) break;
  }
}

// The driver scales the motion by its speeds and keeps it in its limits.
void DesktopInput::Motion(int x, int y, frontend::Size screen, frontend::Rect dest) {
  const int dx = x - pointerX_;
  const int dy = y - pointerY_;
  pointerX_ = x;
  pointerY_ = y;
  const bool known = pointerKnown_;
  pointerKnown_ = true;
  if (!known || dest.width <= 0 || dest.height <= 0) return;
  motionX_ += static_cast<double>(dx) * screen.width / dest.width;
  motionY_ += static_cast<double>(dy) * screen.height / dest.height;
  const int stepX = static_cast<int>(motionX_);
  const int stepY = static_cast<int>(motionY_);
  motionX_ -= stepX;
  motionY_ -= stepY;
  if (stepX != 0 || stepY != 0) pc::MouseMoveBy(stepX, stepY);
}

void DesktopInput::Button(uint8_t sdlButton, bool down) {
  uint8_t bit = 0;
  if (sdlButton == SDL_BUTTON_LEFT) bit = 1;
  if (sdlButton == SDL_BUTTON_RIGHT) bit = 2;
  if (sdlButton == SDL_BUTTON_MIDDLE) bit = 4;
  buttons_ = static_cast<uint8_t>(down ? buttons_ | bit : buttons_ & ~bit);
  pc::MouseSetButtons(buttons_);
}

void DesktopInput::PointerLost() { pointerKnown_ = false; }

void DesktopInput::FocusLost() {
  typematic_.Stop();
  buttons_ = 0;
  pc::MouseSetButtons(buttons_);
}

}  // namespace pc::sdl
