// The BIOS keystrokes of desktop keys.
#include "zelmora/platform/sdl/key_map.h"

#include <gtest/gtest.h>

namespace pc::sdl {
namespace {

// One row of a table: a key, the SDL modifier bits held with it, and the two bytes expected back.
// Rows for keys that give nothing leave both bytes 0, and those are not compared.
struct Case {
  SDL_Scancode key;
  uint16_t mods;
  uint8_t character, scan;
};

TEST(KeyMap, KeysGiveTheBiosCharacterAndScanCode) {
  // A character of 0 means the key has no character and only the scan code tells it apart, as for
  // Shift+Tab and Alt+X. Ctrl with a letter gives the letter's place in the alphabet, so C gives
  // 3, and Ctrl turns Enter's 13 into 10.
  const Case cases[] = {
      {SDL_SCANCODE_A, KMOD_NONE, 'a', 0x1E},
      {SDL_SCANCODE_A, KMOD_LSHIFT, 'A', 0x1E},
      {SDL_SCANCODE_A, KMOD_CAPS, 'A', 0x1E},
      {SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, 'a', 0x1E},  // Shift undoes Caps Lock
      {SDL_SCANCODE_M, KMOD_NONE, 'm', 0x32},
      {SDL_SCANCODE_1, KMOD_NONE, '1', 0x02},
      {SDL_SCANCODE_1, KMOD_SHIFT, '!', 0x02},
      {SDL_SCANCODE_1, KMOD_CAPS, '1', 0x02},  // Caps Lock leaves digits and symbols alone
      {SDL_SCANCODE_SLASH, KMOD_SHIFT, '?', 0x35},
      {SDL_SCANCODE_APOSTROPHE, KMOD_SHIFT, '"', 0x28},
      {SDL_SCANCODE_SPACE, KMOD_NONE, ' ', 0x39},
      {SDL_SCANCODE_RETURN, KMOD_NONE, 13, 0x1C},
      {SDL_SCANCODE_KP_ENTER, KMOD_NONE, 13, 0x1C},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, 27, 0x01},
      {SDL_SCANCODE_BACKSPACE, KMOD_NONE, 8, 0x0E},
      {SDL_SCANCODE_TAB, KMOD_NONE, 9, 0x0F},
      {SDL_SCANCODE_TAB, KMOD_SHIFT, 0, 0x0F},
      {SDL_SCANCODE_C, KMOD_LCTRL, 3, 0x2E},
      {SDL_SCANCODE_RETURN, KMOD_CTRL, 10, 0x1C},
      {SDL_SCANCODE_X, KMOD_LALT, 0, 0x2D},
  };
  for (const Case& c : cases) {
    const auto stroke = MapKey(c.key, c.mods);
    // An assertion and not an expectation, so the test stops here before the next line
    // dereferences an empty optional.
    ASSERT_TRUE(stroke.has_value()) << SDL_GetScancodeName(c.key) << " mods " << c.mods;
    EXPECT_EQ(*stroke, (Keystroke{c.character, c.scan})) << SDL_GetScancodeName(c.key) << " mods " << c.mods;
  }
}

TEST(KeyMap, ExtendedKeysAreZeroAndTheirScanCodeWhateverTheShift) {
  const Case cases[] = {
      {SDL_SCANCODE_UP, 0, 0, 72},       {SDL_SCANCODE_DOWN, 0, 0, 80},     {SDL_SCANCODE_LEFT, 0, 0, 75},
      {SDL_SCANCODE_RIGHT, 0, 0, 77},    {SDL_SCANCODE_HOME, 0, 0, 0x47},   {SDL_SCANCODE_END, 0, 0, 0x4F},
      {SDL_SCANCODE_PAGEUP, 0, 0, 0x49}, {SDL_SCANCODE_PAGEDOWN, 0, 0, 0x51}, {SDL_SCANCODE_INSERT, 0, 0, 0x52},
      {SDL_SCANCODE_DELETE, 0, 0, 0x53}, {SDL_SCANCODE_F1, 0, 0, 0x3B},     {SDL_SCANCODE_F10, 0, 0, 0x44},
  };
  for (const Case& c : cases) {
    // The modifiers come from this list and not from the table, so its `mods` column stays 0 and
    // unread. Num Lock is among them because it must change the keypad only, not these separate
    // movement keys.
    for (uint16_t mods : {uint16_t{KMOD_NONE}, uint16_t{KMOD_SHIFT}, uint16_t{KMOD_CAPS}, uint16_t{KMOD_NUM}}) {
      const auto stroke = MapKey(c.key, mods);
      ASSERT_TRUE(stroke.has_value()) << SDL_GetScancodeName(c.key);
      EXPECT_EQ(*stroke, (Keystroke{0, c.scan})) << SDL_GetScancodeName(c.key) << " mods " << mods;
    }
  }
}

// Digit and movement share one scan code (0x48 is 72), so only the character differs: '8' under
// Num Lock, 0 without. Shift held under Num Lock turns the key back to movement.
TEST(KeyMap, KeypadGivesDigitsUnderNumLockAndMovesWithoutIt) {
  EXPECT_EQ(MapKey(SDL_SCANCODE_KP_8, KMOD_NUM), (Keystroke{'8', 0x48}));
  EXPECT_EQ(MapKey(SDL_SCANCODE_KP_8, KMOD_NONE), (Keystroke{0, 72}));
  EXPECT_EQ(MapKey(SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_SHIFT), (Keystroke{0, 72}));
  EXPECT_EQ(MapKey(SDL_SCANCODE_KP_PERIOD, KMOD_NONE), (Keystroke{0, 0x53}));
  EXPECT_EQ(MapKey(SDL_SCANCODE_KP_5, KMOD_NUM), (Keystroke{'5', 0x4C}));
  // The 5 in the middle of the keypad has no direction, so without Num Lock there is no stroke at
  // all.
  EXPECT_FALSE(MapKey(SDL_SCANCODE_KP_5, KMOD_NONE).has_value());
}

TEST(KeyMap, KeysTheBiosDoesNotStoreGiveNothing) {
  // The last three keys do give strokes in the tables above; here it is the Ctrl or Alt held with
  // them that leaves nothing to store.
  const Case cases[] = {
      {SDL_SCANCODE_LSHIFT, 0, 0, 0}, {SDL_SCANCODE_LCTRL, 0, 0, 0}, {SDL_SCANCODE_CAPSLOCK, 0, 0, 0},
      {SDL_SCANCODE_F11, 0, 0, 0},    {SDL_SCANCODE_F12, 0, 0, 0},   {SDL_SCANCODE_1, KMOD_CTRL, 0, 0},
      {SDL_SCANCODE_UP, KMOD_ALT, 0, 0}, {SDL_SCANCODE_TAB, KMOD_CTRL, 0, 0},
  };
  for (const Case& c : cases) EXPECT_FALSE(MapKey(c.key, c.mods).has_value()) << SDL_GetScancodeName(c.key);
}

TEST(KeyMap, EveryLetterAndDigitKeyHasItsOwnScanCode) {
  bool seen[128] = {};
  // Relies on SDL numbering A to Z, then 1 to 9, then 0 without a gap: 36 keys in one run.
  for (int key = SDL_SCANCODE_A; key <= SDL_SCANCODE_0; ++key) {
    const auto stroke = MapKey(static_cast<SDL_Scancode>(key), KMOD_NONE);
    ASSERT_TRUE(stroke.has_value()) << key;
    EXPECT_FALSE(seen[stroke->scan]) << "scan " << int(stroke->scan) << " twice";
    seen[stroke->scan] = true;
    // SDL puts 0 after 9, hence the order of the digit string: the key for 3 is 2 past the key for
    // 1 and picks '3'.
    const char expected = key <= SDL_SCANCODE_Z ? static_cast<char>('a' + key - SDL_SCANCODE_A)
                                                : "1234567890"[key - SDL_SCANCODE_1];
    EXPECT_EQ(stroke->character, static_cast<uint8_t>(expected));
  }
}

}  // namespace
}  // namespace pc::sdl
