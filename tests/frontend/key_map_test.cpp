// The BIOS keystrokes of desktop keys.
#include "zelmora/platform/frontend/key_map.h"

#include <gtest/gtest.h>

#include <utility>

namespace pc::frontend {
namespace {

// One row gives a key with its modifiers and the keystroke expected from them. A character of 0
// means that only the scan code identifies the key.
struct Case {
  Key key;
  int mods;  // Modifier bits
  uint8_t character, scan;
};

// Ctrl turns a letter into its place in the alphabet, so Ctrl+C is 3, and turns Enter's 13 into
// 10. Shift+Tab and Alt+X keep their scan code but lose the character, which is how a program
// tells them from plain Tab and X.
TEST(KeyMap, KeysGiveTheBiosCharacterAndScanCode) {
  const Case cases[] = {
      {Key::KeyA, 0, 'a', 0x1E},
      {Key::KeyA, kShift, 'A', 0x1E},
      {Key::KeyA, kCapsLock, 'A', 0x1E},
      {Key::KeyA, kCapsLock | kShift, 'a', 0x1E},  // Shift undoes Caps Lock
      {Key::KeyM, 0, 'm', 0x32},
      {Key::Digit1, 0, '1', 0x02},
      {Key::Digit1, kShift, '!', 0x02},
      {Key::Digit1, kCapsLock, '1', 0x02},  // Caps Lock leaves digits and symbols alone
      {Key::Slash, kShift, '?', 0x35},
      {Key::Quote, kShift, '"', 0x28},
      {Key::Space, 0, ' ', 0x39},
      {Key::Enter, 0, 13, 0x1C},
      {Key::NumpadEnter, 0, 13, 0x1C},
      {Key::Escape, 0, 27, 0x01},
      {Key::Backspace, 0, 8, 0x0E},
      {Key::Tab, 0, 9, 0x0F},
      {Key::Tab, kShift, 0, 0x0F},
      {Key::KeyC, kCtrl, 3, 0x2E},
      {Key::Enter, kCtrl, 10, 0x1C},
      {Key::KeyX, kAlt, 0, 0x2D},
  };
  for (const Case& c : cases) {
    const auto stroke = MapKey(c.key, c.mods);
    // The check must stop the test here, because reading an empty optional on the next line is
    // undefined.
    ASSERT_TRUE(stroke.has_value()) << static_cast<int>(c.key) << " mods " << c.mods;
    EXPECT_EQ(*stroke, (Keystroke{c.character, c.scan})) << static_cast<int>(c.key) << " mods " << c.mods;
  }
}

// The character is 0 in each row, so a program has to look at the scan code: the walk demo takes
// Up as 256 + 72 = 328.
TEST(KeyMap, ExtendedKeysAreZeroAndTheirScanCodeWhateverTheShift) {
  const Case cases[] = {
      {Key::ArrowUp, 0, 0, 72},       {Key::ArrowDown, 0, 0, 80},     {Key::ArrowLeft, 0, 0, 75},
      {Key::ArrowRight, 0, 0, 77},    {Key::Home, 0, 0, 0x47},   {Key::End, 0, 0, 0x4F},
      {Key::PageUp, 0, 0, 0x49}, {Key::PageDown, 0, 0, 0x51}, {Key::Insert, 0, 0, 0x52},
      {Key::Delete, 0, 0, 0x53}, {Key::F1, 0, 0, 0x3B},     {Key::F10, 0, 0, 0x44},
  };
  for (const Case& c : cases) {
    // The modifiers are tried one at a time. A braced list in a range-for needs a single element
    // type, hence the int conversions.
    for (int mods : {0, int{kShift}, int{kCapsLock}, int{kNumLock}}) {
      const auto stroke = MapKey(c.key, mods);
      ASSERT_TRUE(stroke.has_value()) << static_cast<int>(c.key);
      EXPECT_EQ(*stroke, (Keystroke{0, c.scan})) << static_cast<int>(c.key) << " mods " << mods;
    }
  }
}

// Num Lock and Shift cancel each other, so with both held the 8 key moves again. The scan code
// stays the same either way, 0x48 being 72; only the character changes. The 5 key has no movement
// to fall back on and gives nothing without Num Lock.
TEST(KeyMap, KeypadGivesDigitsUnderNumLockAndMovesWithoutIt) {
  EXPECT_EQ(MapKey(Key::Numpad8, kNumLock), (Keystroke{'8', 0x48}));
  EXPECT_EQ(MapKey(Key::Numpad8, 0), (Keystroke{0, 72}));
  EXPECT_EQ(MapKey(Key::Numpad8, kNumLock | kShift), (Keystroke{0, 72}));
  EXPECT_EQ(MapKey(Key::NumpadDecimal, 0), (Keystroke{0, 0x53}));
  EXPECT_EQ(MapKey(Key::Numpad5, kNumLock), (Keystroke{'5', 0x4C}));
  EXPECT_FALSE(MapKey(Key::Numpad5, 0).has_value());
}

// Some of these keys do give a keystroke with other modifiers, such as Digit1 alone or Tab with
// Shift, so the result depends on the pair and not on the key alone.
TEST(KeyMap, KeysTheBiosDoesNotStoreGiveNothing) {
  const Case cases[] = {
      {Key::ShiftLeft, 0, 0, 0}, {Key::ControlLeft, 0, 0, 0}, {Key::CapsLock, 0, 0, 0},
      {Key::F11, 0, 0, 0},    {Key::F12, 0, 0, 0},   {Key::Digit1, kCtrl, 0, 0},
      {Key::ArrowUp, kAlt, 0, 0}, {Key::Tab, kCtrl, 0, 0},
  };
  for (const Case& c : cases) EXPECT_FALSE(MapKey(c.key, c.mods).has_value()) << static_cast<int>(c.key);
}

TEST(KeyMap, EveryLetterAndDigitKeyHasItsOwnScanCode) {
  bool seen[128] = {};
  // Counting through the enumerators relies on their order: KeyA to KeyZ, then Digit1 to Digit9,
  // then Digit0. A key inserted between them would be tested as a letter or digit.
  for (int key = int(Key::KeyA); key <= int(Key::Digit0); ++key) {
    const auto stroke = MapKey(static_cast<Key>(key), 0);
    ASSERT_TRUE(stroke.has_value()) << key;
    EXPECT_FALSE(seen[stroke->scan]) << "scan " << int(stroke->scan) << " twice";
    seen[stroke->scan] = true;
    // Digit0 comes nine places after Digit1, which is why the string ends in 0 instead of starting
    // with it.
    const char expected = key <= int(Key::KeyZ) ? static_cast<char>('a' + key - int(Key::KeyA))
                                                : "1234567890"[key - int(Key::Digit1)];
    EXPECT_EQ(stroke->character, static_cast<uint8_t>(expected));
  }
}

// The page names keys as KeyboardEvent.code does; every key of the table is found by its name.
TEST(KeyMap, BrowserKeyNamesFindTheirKeys) {
  // Names match by exact case, so "keya" finds nothing, and neither do keys without a keystroke
  // such as F11 and ShiftLeft.
  const std::pair<const char*, Key> cases[] = {
      {"KeyA", Key::KeyA},       {"KeyZ", Key::KeyZ},         {"Digit0", Key::Digit0},
      {"Escape", Key::Escape},   {"Enter", Key::Enter},       {"ArrowUp", Key::ArrowUp},
      {"ArrowLeft", Key::ArrowLeft}, {"Numpad7", Key::Numpad7}, {"NumpadEnter", Key::NumpadEnter},
      {"Quote", Key::Quote},     {"F10", Key::F10},           {"Space", Key::Space},
      {"F11", Key::None},        {"ShiftLeft", Key::None},    {"keya", Key::None}, {"", Key::None},
  };
  for (const auto& [code, key] : cases) EXPECT_EQ(KeyFromCode(code), key) << code;
}

}  // namespace
}  // namespace pc::frontend
