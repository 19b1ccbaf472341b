// SDL's keyboard and mouse events into the emulated PC.
#include "zelmora/platform/sdl/desktop_input.h"

namespace pc::sdl {
namespace {

// SDL numbers its scancodes by USB HID usage, as the key map does.
static_assert(static_cast<int>(frontend::Key::KeyA) == SDL_SCANCODE_A);
static_assert(static_cast<int>(frontend::Key::ArrowUp) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(frontend::Key::NumpadDecimal) == SDL_SCANCODE_KP_PERIOD);
static_assert(static_cast<int>(frontend::Key::AltLeft) == SDL_SCANCODE_LALT);

// Each KMOD mask used here covers the left and right key, so either one sets the bit.
uint8_t Modifiers(uint16_t mods) {
  uint8_t bits = 0;
  if (mods & KMOD_SHIFT) bits |= frontend::kShift;
  if (mods & KMOD_CTRL) bits |= frontend::kCtrl;
  if (mods & KMOD_ALT) bits |= frontend::kAlt;
  if (mods & KMOD_CAPS) bits |= frontend::kCapsLock;
  if (mods & KMOD_NUM) bits |= frontend::kNumLock;
  return bits;
}

}  // namespace

// The scancode is cast without a lookup, which holds only while both numberings agree, as the
// assertions above check.
void DesktopInput::Key(const SDL_KeyboardEvent& event, uint64_t now) {
  input_.Key(static_cast<frontend::Key>(event.keysym.scancode), event.type == SDL_KEYDOWN, event.repeat != 0,
             Modifiers(event.keysym.mod), now);
}

// No event comes with a repeat that fell due, so the modifiers are asked of SDL at this moment.
void DesktopInput::Repeat(uint64_t now) { input_.Repeat(Modifiers(static_cast<uint16_t>(SDL_GetModState())), now); }

// SDL numbers the middle button 2 and the right one 3, so the bits are chosen by name. Further
// buttons leave the bit 0 and are dropped.
void DesktopInput::Button(uint8_t sdlButton, bool down) {
  uint8_t bit = 0;
  if (sdlButton == SDL_BUTTON_LEFT) bit = 1;
  if (sdlButton == SDL_BUTTON_RIGHT) bit = 2;
  if (sdlButton == SDL_BUTTON_MIDDLE) bit = 4;
  if (bit != 0) input_.Button(bit, down);
}

}  // namespace pc::sdl
