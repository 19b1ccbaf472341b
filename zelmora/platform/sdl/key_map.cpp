// The BIOS keystroke table of a US keyboard.
#include "zelmora/platform/sdl/key_map.h"

namespace pc::sdl {

namespace {

// Turns an SDL scancode and its modifier bits into the keystroke a BIOS would store, a character
// with a scan code, or into nothing when the key leaves none. MapKey looks the key up in kTable,
// and the kind of the row found decides what the modifiers do to it. Alt is tested before Ctrl,
// and Ctrl before Shift and the locks, so the strongest modifier settles the result. Nothing is
// remembered between calls.
enum class Kind : uint8_t {
  Letter,    // Shift and Caps Lock choose the case; Ctrl gives 1..26; Alt gives 0 + scan
  Symbol,    // Shift chooses; Caps Lock does not
  Control,   // Enter, Esc, Backspace, Tab, Space: one character whatever the Shift
  Extended,  // 0 + scan
  Keypad,    // a digit under Num Lock (Shift inverts it), else 0 + scan
};

// The SDL key is unique in the table, but the scan code is not: Home and keypad 7 share 0x47.
// Extended rows hold 0 for both characters since neither is read, and Keypad rows use only the
// normal one.
struct Entry {
  SDL_Scancode key;
  uint8_t scan;
  Kind kind;
  char normal, shifted;
};

// A key without a row, such as F11 or Shift itself, gives no keystroke. The keypad's operators and
// Enter are Control rows rather than Keypad ones, so that Num Lock and Shift leave them alone.
constexpr Entry kTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, Kind::Control, 27, 27},
    {SDL_SCANCODE_1, 0x02, Kind::Symbol, '1', '!'},
    {SDL_SCANCODE_2, 0x03, Kind::Symbol, '2', '@'},
    {SDL_SCANCODE_3, 0x04, Kind::Symbol, '3', '#'},
    {SDL_SCANCODE_4, 0x05, Kind::Symbol, '4', '$'},
    {SDL_SCANCODE_5, 0x06, Kind::Symbol, '5', '%'},
    {SDL_SCANCODE_6, 0x07, Kind::Symbol, '6', '^'},
    {SDL_SCANCODE_7, 0x08, Kind::Symbol, '7', '&'},
    {SDL_SCANCODE_8, 0x09, Kind::Symbol, '8', '*'},
    {SDL_SCANCODE_9, 0x0A, Kind::Symbol, '9', '('},
    {SDL_SCANCODE_0, 0x0B, Kind::Symbol, '0', ')'},
    {SDL_SCANCODE_MINUS, 0x0C, Kind::Symbol, '-', '_'},
    {SDL_SCANCODE_EQUALS, 0x0D, Kind::Symbol, '=', '+'},
    {SDL_SCANCODE_BACKSPACE, 0x0E, Kind::Control, 8, 8},
    {SDL_SCANCODE_TAB, 0x0F, Kind::Control, 9, 9},
    {SDL_SCANCODE_Q, 0x10, Kind::Letter, 'q', 'Q'},
    {SDL_SCANCODE_W, 0x11, Kind::Letter, 'w', 'W'},
    {SDL_SCANCODE_E, 0x12, Kind::Letter, 'e', 'E'},
    {SDL_SCANCODE_R, 0x13, Kind::Letter, 'r', 'R'},
    {SDL_SCANCODE_T, 0x14, Kind::Letter, 't', 'T'},
    {SDL_SCANCODE_Y, 0x15, Kind::Letter, 'y', 'Y'},
    {SDL_SCANCODE_U, 0x16, Kind::Letter, 'u', 'U'},
    {SDL_SCANCODE_I, 0x17, Kind::Letter, 'i', 'I'},
    {SDL_SCANCODE_O, 0x18, Kind::Letter, 'o', 'O'},
    {SDL_SCANCODE_P, 0x19, Kind::Letter, 'p', 'P'},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, Kind::Symbol, '[', '{'},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, Kind::Symbol, ']', '}'},
    {SDL_SCANCODE_RETURN, 0x1C, Kind::Control, 13, 13},
    {SDL_SCANCODE_A, 0x1E, Kind::Letter, 'a', 'A'},
    {SDL_SCANCODE_S, 0x1F, Kind::Letter, 's', 'S'},
    {SDL_SCANCODE_D, 0x20, Kind::Letter, 'd', 'D'},
    {SDL_SCANCODE_F, 0x21, Kind::Letter, 'f', 'F'},
    {SDL_SCANCODE_G, 0x22, Kind::Letter, 'g', 'G'},
    {SDL_SCANCODE_H, 0x23, Kind::Letter, 'h', 'H'},
    {SDL_SCANCODE_J, 0x24, Kind::Letter, 'j', 'J'},
    {SDL_SCANCODE_K, 0x25, Kind::Letter, 'k', 'K'},
    {SDL_SCANCODE_L, 0x26, Kind::Letter, 'l', 'L'},
    {SDL_SCANCODE_SEMICOLON, 0x27, Kind::Symbol, ';', ':'},
    {SDL_SCANCODE_APOSTROPHE, 0x28, Kind::Symbol, '\'', '"'},
    {SDL_SCANCODE_GRAVE, 0x29, Kind::Symbol, '`', '~'},
    {SDL_SCANCODE_BACKSLASH, 0x2B, Kind::Symbol, '\\', '|'},
    {SDL_SCANCODE_Z, 0x2C, Kind::Letter, 'z', 'Z'},
    {SDL_SCANCODE_X, 0x2D, Kind::Letter, 'x', 'X'},
    {SDL_SCANCODE_C, 0x2E, Kind::Letter, 'c', 'C'},
    {SDL_SCANCODE_V, 0x2F, Kind::Letter, 'v', 'V'},
    {SDL_SCANCODE_B, 0x30, Kind::Letter, 'b', 'B'},
    {SDL_SCANCODE_N, 0x31, Kind::Letter, 'n', 'N'},
    {SDL_SCANCODE_M, 0x32, Kind::Letter, 'm', 'M'},
    {SDL_SCANCODE_COMMA, 0x33, Kind::Symbol, ',', '<'},
    {SDL_SCANCODE_PERIOD, 0x34, Kind::Symbol, '.', '>'},
    {SDL_SCANCODE_SLASH, 0x35, Kind::Symbol, '/', '?'},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, Kind::Control, '*', '*'},
    {SDL_SCANCODE_SPACE, 0x39, Kind::Control, ' ', ' '},
    {SDL_SCANCODE_F1, 0x3B, Kind::Extended, 0, 0},
    {SDL_SCANCODE_F2, 0x3C, Kind::Extended, 0, 0},
    {SDL_SCANCODE_F3, 0x3D, Kind::Extended, 0, 0},
    {SDL_SCANCODE_F4, 0x3E, Kind::Extended, 0, 0},
    {SDL_SCANCODE_F5, 0x3F, Kind::Extended, 0, 0},
    {SDL_SCANCODE_F6, 0x40, Kind::Extended, 0, 0},
    {SDL_SCANCODE_F7, 0x41, Kind::Extended, 0, 0},
    {SDL_SCANCODE_F8, 0x42, Kind::Extended, 0, 0},
    {SDL_SCANCODE_F9, 0x43, Kind::Extended, 0, 0},
    {SDL_SCANCODE_F10, 0x44, Kind::Extended, 0, 0},
    {SDL_SCANCODE_HOME, 0x47, Kind::Extended, 0, 0},
    {SDL_SCANCODE_UP, 0x48, Kind::Extended, 0, 0},
    {SDL_SCANCODE_PAGEUP, 0x49, Kind::Extended, 0, 0},
    {SDL_SCANCODE_KP_MINUS, 0x4A, Kind::Control, '-', '-'},
    {SDL_SCANCODE_LEFT, 0x4B, Kind::Extended, 0, 0},
    {SDL_SCANCODE_RIGHT, 0x4D, Kind::Extended, 0, 0},
    {SDL_SCANCODE_KP_PLUS, 0x4E, Kind::Control, '+', '+'},
    {SDL_SCANCODE_END, 0x4F, Kind::Extended, 0, 0},
    {SDL_SCANCODE_DOWN, 0x50, Kind::Extended, 0, 0},
    {SDL_SCANCODE_PAGEDOWN, 0x51, Kind::Extended, 0, 0},
    {SDL_SCANCODE_INSERT, 0x52, Kind::Extended, 0, 0},
    {SDL_SCANCODE_DELETE, 0x53, Kind::Extended, 0, 0},
    {SDL_SCANCODE_KP_7, 0x47, Kind::Keypad, '7', 0},
    {SDL_SCANCODE_KP_8, 0x48, Kind::Keypad, '8', 0},
    {SDL_SCANCODE_KP_9, 0x49, Kind::Keypad, '9', 0},
    {SDL_SCANCODE_KP_4, 0x4B, Kind::Keypad, '4', 0},
    {SDL_SCANCODE_KP_5, 0x4C, Kind::Keypad, '5', 0},
    {SDL_SCANCODE_KP_6, 0x4D, Kind::Keypad, '6', 0},
    {SDL_SCANCODE_KP_1, 0x4F, Kind::Keypad, '1', 0},
    {SDL_SCANCODE_KP_2, 0x50, Kind::Keypad, '2', 0},
    {SDL_SCANCODE_KP_3, 0x51, Kind::Keypad, '3', 0},
    {SDL_SCANCODE_KP_0, 0x52, Kind::Keypad, '0', 0},
    {SDL_SCANCODE_KP_PERIOD, 0x53, Kind::Keypad, '.', 0},
    {SDL_SCANCODE_KP_ENTER, 0x1C, Kind::Control, 13, 13},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, Kind::Control, '/', '/'},
};

// MapKey tests these scan codes instead of SDL keys, so one test for Enter covers both the main
// key and the keypad's, which share 0x1C.
constexpr uint8_t kScanKeypad5 = 0x4C;
constexpr uint8_t kScanTab = 0x0F;
constexpr uint8_t kScanEnter = 0x1C;
constexpr uint8_t kScanBackspace = 0x0E;

// A linear search that returns a pointer into the constant table, or null for a key without a row.
const Entry* Find(SDL_Scancode key) {
  for (const Entry& entry : kTable) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

}  // namespace

// Takes SDL's KMOD bits, not the frontend's modifier bits. An empty result means nothing should
// enter the keyboard buffer.
std::optional<Keystroke> MapKey(SDL_Scancode key, uint16_t mods) {
  const Entry* entry = Find(key);
  if (entry == nullptr) return std::nullopt;
  const bool shift = (mods & KMOD_SHIFT) != 0;
  const bool ctrl = (mods & KMOD_CTRL) != 0;
  const bool alt = (mods & KMOD_ALT) != 0;
  // Character 0 tells the reader that the scan code carries the meaning. Alt with A gives 0 and
  // 0x1E.
  const Keystroke extended{0, entry->scan};

  // Tested first, so Ctrl and Alt together with a letter give the Alt keystroke, not a control
  // character.
  if (alt) {
    // Only Alt with a letter reaches the buffer; the rest is the desktop's.
    if (entry->kind == Kind::Letter) return extended;
    return std::nullopt;
  }
  if (ctrl) {
    switch (entry->kind) {
      // The low five bits of a lower-case letter are its place in the alphabet: 'c' is 0x63 and
      // gives 3, 'z' is 0x7A and gives 26. Shift and Caps Lock play no part.
      case Kind::Letter: return Keystroke{static_cast<uint8_t>(Byte(entry->normal) & 0x1F), entry->scan};
      case Kind::Control:
        // Enter, Backspace and Tab have their own Ctrl results and must be picked out before the
        // general return below, which leaves Esc, Space and the keypad operators with their plain
        // character.
        if (entry->scan == kScanEnter) return Keystroke{10, entry->scan};
        if (entry->scan == kScanBackspace) return Keystroke{127, entry->scan};
        if (entry->scan == kScanTab) return std::nullopt;
        return Keystroke{Byte(entry->normal), entry->scan};
      // Ctrl with a symbol, an extended key or a keypad digit leaves no keystroke.
      default: return std::nullopt;
    }
  }
  switch (entry->kind) {
    case Kind::Letter: {
      // Unequal means exactly one of the two is on, so Shift under Caps Lock gives the small
      // letter again.
      const bool upper = shift != ((mods & KMOD_CAPS) != 0);
      return Keystroke{Byte(upper ? entry->shifted : entry->normal), entry->scan};
    }
    case Kind::Symbol: return Keystroke{Byte(shift ? entry->shifted : entry->normal), entry->scan};
    case Kind::Control:
      if (shift && entry->scan == kScanTab) return extended;  // back-tab
      return Keystroke{Byte(entry->normal), entry->scan};
    case Kind::Extended: return extended;
    case Kind::Keypad: {
      // With Num Lock on, keypad 7 gives '7'; adding Shift gives 0 and 0x47, the same keystroke as
      // Home. With Num Lock off the two results change places.
      const bool digits = shift != ((mods & KMOD_NUM) != 0);
      if (digits) return Keystroke{Byte(entry->normal), entry->scan};
      // This must follow the digit test, or keypad 5 could not type its '5' under Num Lock.
      if (entry->scan == kScanKeypad5) return std::nullopt;  // the BIOS keeps no keystroke for it
      return extended;
    }
  }
  // Each kind returns inside the switch, so this is reached only by a value outside the
  // enumeration.
  return std::nullopt;
}

}  // namespace pc::sdl
