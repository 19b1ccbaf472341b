// Keys of the desktop keyboard as the PC BIOS stores them: character and scan
// code of a US keyboard, with Shift, Caps Lock, Num Lock, Ctrl and Alt.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>

namespace pc::sdl {

struct Keystroke {
  uint8_t character;  // 0 for the extended keys
  uint8_t scan;
  bool operator==(const Keystroke&) const = default;
};

// The keystroke that key `key` with modifiers `mods` (SDL_Keymod bits) puts into
// the BIOS buffer; nullopt for keys and combinations the BIOS does not store
// (the modifiers themselves, F11, F12, Ctrl with a non-letter, ...).
std::optional<Keystroke> MapKey(SDL_Scancode key, uint16_t mods);

}  // namespace pc::sdl
