// Keys of today's keyboards as the PC BIOS stores them: character and scan
// code of a US keyboard, with Shift, Caps Lock, Num Lock, Ctrl and Alt. A key is
// named by its USB HID usage, which SDL's scancodes are, and found from the
// browser's KeyboardEvent.code name.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace pc::frontend {

// The keys the map knows and the few it refuses, by HID usage (page 7).
enum class Key : uint16_t {
  None = 0,
  KeyA = 4, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
  KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ,
  Digit1 = 30, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
  Enter = 40, Escape, Backspace, Tab, Space, Minus, Equal, BracketLeft, BracketRight, Backslash,
  Semicolon = 51, Quote, Backquote, Comma, Period, Slash, CapsLock,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Insert = 73, Home, PageUp, Delete, End, PageDown, ArrowRight, ArrowLeft, ArrowDown, ArrowUp,
  NumLock = 83, NumpadDivide, NumpadMultiply, NumpadSubtract, NumpadAdd, NumpadEnter,
  Numpad1 = 89, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9, Numpad0, NumpadDecimal,
  ControlLeft = 224, ShiftLeft, AltLeft,
};

// The modifiers and locks in effect, as bits.
enum Modifier : uint8_t {
  kShift = 1,
  kCtrl = 2,
  kAlt = 4,
  kCapsLock = 8,
  kNumLock = 16,
};

struct Keystroke {
  uint8_t character;  // 0 for the extended keys
  uint8_t scan;
  bool operator==(const Keystroke&) const = default;
};

// The keystroke that `key` with `modifiers` (Modifier bits) puts into the BIOS
// buffer; nullopt for keys and combinations the BIOS does not store (the
// modifiers themselves, F11, F12, Ctrl with a non-letter, ...).
std::optional<Keystroke> MapKey(Key key, uint8_t modifiers);

// The key a browser names `code` ("KeyA", "ArrowUp", "Numpad7", ...); Key::None
// for a key the PC does not have.
Key KeyFromCode(std::string_view code);

}  // namespace pc::frontend
