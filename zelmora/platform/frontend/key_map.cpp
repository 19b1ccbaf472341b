// The BIOS keystroke table of a US keyboard.
#include "zelmora/platform/frontend/key_map.h"

namespace pc::frontend {

namespace {

// Selects the branch in MapKey: with Alt only Letter gives a keystroke, with Ctrl only Letter and
// Control do, and with neither each kind has its own rule for Shift and the locks.
enum class Kind : uint8_t {
  Letter,    // Shift and Caps Lock choose the case; Ctrl gives 1..26; Alt gives 0 + scan
  Symbol,    // Shift chooses; Caps Lock does not
  Control,   // Enter, Esc, Backspace, Tab, Space: one character whatever the Shift
  Extended,  // 0 + scan
  Keypad,    // a digit under Num Lock (Shift inverts it), else 0 + scan
};

// One physical key. Two keys may share a scan code, so rows are told apart by `key` or `code`, not
// by `scan`: Home and Numpad7 both carry 0x47, Enter and NumpadEnter both 0x1C.
struct Entry {
  Key key;
  std::string_view code;  // the browser's name of the key
  uint8_t scan;
  Kind kind;
  // `shifted` is read for Letter and Symbol only. Control and Keypad rows use `normal` alone, and
  // Extended rows use neither, so their zeros are fillers.
  char normal, shifted;
};

// Both lookups scan this table from the top, and as no key or code name occurs twice, the order of
// the rows does not matter. F11, F12, the lock keys and the modifiers have no row, which is how
// they come to give no keystroke.
constexpr Entry kTable[] = {
    {Key::Escape, "Escape", 0x01, Kind::Control, 27, 27},
    {Key::Digit1, "Digit1", 0x02, Kind::Symbol, '1', '!'},
    {Key::Digit2, "Digit2", 0x03, Kind::Symbol, '2', '@'},
    {Key::Digit3, "Digit3", 0x04, Kind::Symbol, '3', '#'},
    {Key::Digit4, "Digit4", 0x05, Kind::Symbol, '4', '$'},
    {Key::Digit5, "Digit5", 0x06, Kind::Symbol, '5', '%'},
    {Key::Digit6, "Digit6", 0x07, Kind::Symbol, '6', '^'},
    {Key::Digit7, "Digit7", 0x08, Kind::Symbol, '7', '&'},
    {Key::Digit8, "Digit8", 0x09, Kind::Symbol, '8', '*'},
    {Key::Digit9, "Digit9", 0x0A, Kind::Symbol, '9', '('},
    {Key::Digit0, "Digit0", 0x0B, Kind::Symbol, '0', ')'},
    {Key::Minus, "Minus", 0x0C, Kind::Symbol, '-', '_'},
    {Key::Equal, "Equal", 0x0D, Kind::Symbol, '=', '+'},
    {Key::Backspace, "Backspace", 0x0E, Kind::Control, 8, 8},
    {Key::Tab, "Tab", 0x0F, Kind::Control, 9, 9},
    {Key::KeyQ, "KeyQ", 0x10, Kind::Letter, 'q', 'Q'},
    {Key::KeyW, "KeyW", 0x11, Kind::Letter, 'w', 'W'},
    {Key::KeyE, "KeyE", 0x12, Kind::Letter, 'e', 'E'},
    {Key::KeyR, "KeyR", 0x13, Kind::Letter, 'r', 'R'},
    {Key::KeyT, "KeyT", 0x14, Kind::Letter, 't', 'T'},
    {Key::KeyY, "KeyY", 0x15, Kind::Letter, 'y', 'Y'},
    {Key::KeyU, "KeyU", 0x16, Kind::Letter, 'u', 'U'},
    {Key::KeyI, "KeyI", 0x17, Kind::Letter, 'i', 'I'},
    {Key::KeyO, "KeyO", 0x18, Kind::Letter, 'o', 'O'},
    {Key::KeyP, "KeyP", 0x19, Kind::Letter, 'p', 'P'},
    {Key::BracketLeft, "BracketLeft", 0x1A, Kind::Symbol, '[', '{'},
    {Key::BracketRight, "BracketRight", 0x1B, Kind::Symbol, ']', '}'},
    {Key::Enter, "Enter", 0x1C, Kind::Control, 13, 13},
    {Key::KeyA, "KeyA", 0x1E, Kind::Letter, 'a', 'A'},
    {Key::KeyS, "KeyS", 0x1F, Kind::Letter, 's', 'S'},
    {Key::KeyD, "KeyD", 0x20, Kind::Letter, 'd', 'D'},
    {Key::KeyF, "KeyF", 0x21, Kind::Letter, 'f', 'F'},
    {Key::KeyG, "KeyG", 0x22, Kind::Letter, 'g', 'G'},
    {Key::KeyH, "KeyH", 0x23, Kind::Letter, 'h', 'H'},
    {Key::KeyJ, "KeyJ", 0x24, Kind::Letter, 'j', 'J'},
    {Key::KeyK, "KeyK", 0x25, Kind::Letter, 'k', 'K'},
    {Key::KeyL, "KeyL", 0x26, Kind::Letter, 'l', 'L'},
    {Key::Semicolon, "Semicolon", 0x27, Kind::Symbol, ';', ':'},
    {Key::Quote, "Quote", 0x28, Kind::Symbol, '\'', '"'},
    {Key::Backquote, "Backquote", 0x29, Kind::Symbol, '`', '~'},
    {Key::Backslash, "Backslash", 0x2B, Kind::Symbol, '\\', '|'},
    {Key::KeyZ, "KeyZ", 0x2C, Kind::Letter, 'z', 'Z'},
    {Key::KeyX, "KeyX", 0x2D, Kind::Letter, 'x', 'X'},
    {Key::KeyC, "KeyC", 0x2E, Kind::Letter, 'c', 'C'},
    {Key::KeyV, "KeyV", 0x2F, Kind::Letter, 'v', 'V'},
    {Key::KeyB, "KeyB", 0x30, Kind::Letter, 'b', 'B'},
    {Key::KeyN, "KeyN", 0x31, Kind::Letter, 'n', 'N'},
    {Key::KeyM, "KeyM", 0x32, Kind::Letter, 'm', 'M'},
    {Key::Comma, "Comma", 0x33, Kind::Symbol, ',', '<'},
    {Key::Period, "Period", 0x34, Kind::Symbol, '.', '>'},
    {Key::Slash, "Slash", 0x35, Kind::Symbol, '/', '?'},
    {Key::NumpadMultiply, "NumpadMultiply", 0x37, Kind::Control, '*', '*'},
    {Key::Space, "Space", 0x39, Kind::Control, ' ', ' '},
    {Key::F1, "F1", 0x3B, Kind::Extended, 0, 0},
    {Key::F2, "F2", 0x3C, Kind::Extended, 0, 0},
    {Key::F3, "F3", 0x3D, Kind::Extended, 0, 0},
    {Key::F4, "F4", 0x3E, Kind::Extended, 0, 0},
    {Key::F5, "F5", 0x3F, Kind::Extended, 0, 0},
    {Key::F6, "F6", 0x40, Kind::Extended, 0, 0},
    {Key::F7, "F7", 0x41, Kind::Extended, 0, 0},
    {Key::F8, "F8", 0x42, Kind::Extended, 0, 0},
    {Key::F9, "F9", 0x43, Kind::Extended, 0, 0},
    {Key::F10, "F10", 0x44, Kind::Extended, 0, 0},
    {Key::Home, "Home", 0x47, Kind::Extended, 0, 0},
    {Key::ArrowUp, "ArrowUp", 0x48, Kind::Extended, 0, 0},
    {Key::PageUp, "PageUp", 0x49, Kind::Extended, 0, 0},
    {Key::NumpadSubtract, "NumpadSubtract", 0x4A, Kind::Control, '-', '-'},
    {Key::ArrowLeft, "ArrowLeft", 0x4B, Kind::Extended, 0, 0},
    {Key::ArrowRight, "ArrowRight", 0x4D, Kind::Extended, 0, 0},
    {Key::NumpadAdd, "NumpadAdd", 0x4E, Kind::Control, '+', '+'},
    {Key::End, "End", 0x4F, Kind::Extended, 0, 0},
    {Key::ArrowDown, "ArrowDown", 0x50, Kind::Extended, 0, 0},
    {Key::PageDown, "PageDown", 0x51, Kind::Extended, 0, 0},
    {Key::Insert, "Insert", 0x52, Kind::Extended, 0, 0},
    {Key::Delete, "Delete", 0x53, Kind::Extended, 0, 0},
    {Key::Numpad7, "Numpad7", 0x47, Kind::Keypad, '7', 0},
    {Key::Numpad8, "Numpad8", 0x48, Kind::Keypad, '8', 0},
    {Key::Numpad9, "Numpad9", 0x49, Kind::Keypad, '9', 0},
    {Key::Numpad4, "Numpad4", 0x4B, Kind::Keypad, '4', 0},
    {Key::Numpad5, "Numpad5", 0x4C, Kind::Keypad, '5', 0},
    {Key::Numpad6, "Numpad6", 0x4D, Kind::Keypad, '6', 0},
    {Key::Numpad1, "Numpad1", 0x4F, Kind::Keypad, '1', 0},
    {Key::Numpad2, "Numpad2", 0x50, Kind::Keypad, '2', 0},
    {Key::Numpad3, "Numpad3", 0x51, Kind::Keypad, '3', 0},
    {Key::Numpad0, "Numpad0", 0x52, Kind::Keypad, '0', 0},
    {Key::NumpadDecimal, "NumpadDecimal", 0x53, Kind::Keypad, '.', 0},
    {Key::NumpadEnter, "NumpadEnter", 0x1C, Kind::Control, 13, 13},
    {Key::NumpadDivide, "NumpadDivide", 0x35, Kind::Control, '/', '/'},
};

// Scan codes that MapKey treats apart from the rest of their kind. Comparing scans rather than
// keys lets one test for 0x1C cover both Enter keys.
constexpr uint8_t kScanKeypad5 = 0x4C;
constexpr uint8_t kScanTab = 0x0F;
constexpr uint8_t kScanEnter = 0x1C;
constexpr uint8_t kScanBackspace = 0x0E;

// The row of `key`, or null when it has none, as for Key::None. The pointer leads into the
// constant table and stays valid.
const Entry* Find(Key key) {
  for (const Entry& entry : kTable) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// The braces that build a Keystroke reject a narrowing from char to uint8_t, so the conversion is
// made explicit here.
uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

}  // namespace

// The modifiers are tested in order of precedence: Alt, then Ctrl, then Shift with the locks.
// Ctrl+Alt+A therefore gives the Alt result {0, 0x1E}, and Ctrl+Shift+A the same as Ctrl+A.
std::optional<Keystroke> MapKey(Key key, uint8_t mods) {
  const Entry* entry = Find(key);
  if (entry == nullptr) return std::nullopt;
  const bool shift = (mods & kShift) != 0;
  const bool ctrl = (mods & kCtrl) != 0;
  const bool alt = (mods & kAlt) != 0;
  const Keystroke extended{0, entry->scan};

  if (alt) {
    // Only Alt with a letter reaches the buffer; the rest is the desktop's.
    if (entry->kind == Kind::Letter) return extended;
    return std::nullopt;
  }
  if (ctrl) {
    switch (entry->kind) {
      // The low five bits of a lower-case letter are its place in the alphabet: 'c' is 0x63, so
      // Ctrl+C gives {3, 0x2E}, and 'z', 0x7A, gives 26.
      case Kind::Letter: return Keystroke{static_cast<uint8_t>(Byte(entry->normal) & 0x1F), entry->scan};
      case Kind::Control:
        // Ctrl turns Enter's 13 into 10 and, below, Backspace's 8 into 127.
        if (entry->scan == kScanEnter) return Keystroke{10, entry->scan};
        if (entry->scan == kScanBackspace) return Keystroke{127, entry->scan};
        // Must come before the general return, which would store Ctrl+Tab as a plain Tab.
        if (entry->scan == kScanTab) return std::nullopt;
        // Esc, Space and the keypad's * - + / give the same keystroke as without Ctrl.
        return Keystroke{Byte(entry->normal), entry->scan};
      default: return std::nullopt;
    }
  }
  switch (entry->kind) {
    case Kind::Letter: {
      // Shift and Caps Lock cancel each other: either alone gives 'A', both together 'a'.
      const bool upper = shift != ((mods & kCapsLock) != 0);
      return Keystroke{Byte(upper ? entry->shifted : entry->normal), entry->scan};
    }
    case Kind::Symbol: return Keystroke{Byte(shift ? entry->shifted : entry->normal), entry->scan};
    case Kind::Control:
      // Shift+Tab gives {0, 0x0F}, so character 0 sets it apart from Tab's {9, 0x0F}.
      if (shift && entry->scan == kScanTab) return extended;  // back-tab
      return Keystroke{Byte(entry->normal), entry->scan};
    case Kind::Extended: return extended;
    case Kind::Keypad: {
      // Num Lock alone makes Numpad7 {'7', 0x47}; with Shift held as well it becomes {0, 0x47},
      // the same as Home.
      const bool digits = shift != ((mods & kNumLock) != 0);
      if (digits) return Keystroke{Byte(entry->normal), entry->scan};
      // Tested only after the digit case, so that 5 under Num Lock still gives {'5', 0x4C}.
      if (entry->scan == kScanKeypad5) return std::nullopt;  // the BIOS keeps no keystroke for it
      return extended;
    }
  }
  // Every Kind returns inside the switch; this covers a value outside the enumeration.
  return std::nullopt;
}

// The match is exact, case included: "KeyA" is found, "keya" is not. Key::None may go straight to
// MapKey, which answers nullopt for it.
Key KeyFromCode(std::string_view code) {
  for (const Entry& entry : kTable) {
    if (entry.code == code) return entry.key;
  }
  return Key::None;
}

}  // namespace pc::frontend
