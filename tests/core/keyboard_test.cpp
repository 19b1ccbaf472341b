// Key polls and the one-line editor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/graphics.h"
#include "zelmora/platform/frontend/key_script.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::LitPixels;
using testsupport::StartGraphics;

using Key = std::pair<uint8_t, uint8_t>;  // character, scan code
constexpr Key kEnter{13, 0x1C};
constexpr Key kBackspace{8, 0x0E};
constexpr Key kEsc{27, 0x01};
// An extended key has character 0, so ReadKey reports it as 256 plus the scan code: 0x4B is 75,
// which gives 331.
constexpr Key kLeft{0, 0x4B};

// The scan code can stay 0 because ReadKey returns a non-zero character as it is.
Key Char(char c) { return {static_cast<uint8_t>(c), 0}; }

// The assertion returns from Push alone, so a refused key marks the test as failed while the
// calling test runs on.
void Push(const std::vector<Key>& keys) {
  for (auto [character, scan] : keys) ASSERT_TRUE(pc::PushKey(character, scan));
}

TEST(Keys, ReadKeyGivesCharactersExtendedKeysAndZeroWithoutAKey) {
  pc::Configure({});
  EXPECT_EQ(ReadKey(), 0);
  Push({{0, 72}, kEsc, Char('a'), {0, 80}, kLeft, {0, 77}});
  for (uint16_t expected : {328, 27, 97, 336, 331, 333}) EXPECT_EQ(ReadKey(), expected);
  EXPECT_EQ(ReadKey(), 0);
}

// The named codes are what ReadKey returns for the keys of the same name.
TEST(Keys, NamedCodesMatchWhatReadKeyReturns) {
  const std::pair<const char*, uint16_t> keys[] = {
      {"Backspace", KeyBackspace}, {"Tab", KeyTab},   {"Enter", KeyEnter}, {"Esc", KeyEsc},     {"Space", KeySpace},
      {"F1", KeyF1},   {"F2", KeyF2},   {"F3", KeyF3},     {"F4", KeyF4},       {"F5", KeyF5},       {"F6", KeyF6},
      {"F7", KeyF7},   {"F8", KeyF8},   {"F9", KeyF9},     {"F10", KeyF10},     {"Home", KeyHome},   {"Up", KeyUp},
      {"PgUp", KeyPgUp}, {"Left", KeyLeft}, {"Right", KeyRight}, {"End", KeyEnd}, {"Down", KeyDown},
      {"PgDn", KeyPgDn}, {"Ins", KeyIns}, {"Del", KeyDel},
  };
  pc::Configure({});
  // Each name goes through the key script parser and comes back out of ReadKey, so a wrong
  // constant and a wrong scan code in the parser both show up here.
  for (auto [name, code] : keys) {
    std::vector<pc::frontend::ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(pc::frontend::ParseKeyScript(name, events, error)) << error;
    Push({{events[0].character, events[0].scan}});
    EXPECT_EQ(ReadKey(), code) << name;
  }
  EXPECT_EQ(KeyUp, 328);  // the codes programs were written against
  EXPECT_EQ(KeyDown, 336);
  EXPECT_EQ(KeyLeft, 331);
  EXPECT_EQ(KeyRight, 333);
}

TEST(Keys, WaitKeyReturnsTheFirstKeyAndKeepsPollingWithoutOne) {
  pc::Configure({});
  Push({{0, 72}});
  EXPECT_EQ(WaitKey(), 328);
  // The first WaitKey took the one key. This one runs in a child process, where polling an empty
  // script ends with code 99 instead of hanging the test.
  EXPECT_EXIT(WaitKey(), ::testing::ExitedWithCode(99), "input script exhausted");
}

// One run of the editor: the limit passed to InputLine, the keys typed, and the text expected
// back. The keys end with Enter, which finishes the line.
struct LineCase {
  const char* name;
  uint16_t maxlen;
  std::vector<Key> keys;
  std::string text;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineInput : public ::testing::TestWithParam<LineCase> {};

// The line ends as the text alone, as if drawn with OutText where the input began.
TEST_P(LineInput, EditsAtTheCursorAndLeavesOnlyTheText) {
  StartGraphics(0x101);
  Push(GetParam().keys);
  TextX = 100;
  TextY = 50;
  DrawColor = 255;
  char buf[12];
  // The filler shows any byte stored beyond the terminating zero; the twelve bytes leave room to
  // spare after the longest text.
  std::memset(buf, 0x7F, sizeof buf);
  const uint8_t count = InputLine(GetParam().maxlen, buf);
  const std::string& text = GetParam().text;
  EXPECT_EQ(count, text.size());
  EXPECT_EQ(std::string(buf, count), text);
  EXPECT_EQ(buf[count], 0);
  for (std::size_t i = count + 1; i < sizeof buf; ++i) EXPECT_EQ(buf[i], 0x7F) << i;
  // Each character advances the cursor by 9 pixels, so "abc" leaves TextX at 127.
  EXPECT_EQ(TextX, 100 + 9 * static_cast<int>(count));
  EXPECT_EQ(DrawColor, 255);
  EXPECT_EQ(pc::KeysWaiting(), 0);

  const auto typed = LitPixels();
  testsupport::FillScreen(0);
  // InputLine moved TextX, so it goes back to the start. TextY is not reset: the pictures match
  // only if InputLine left it at 50.
  TextX = 100;
  OutText(text.c_str());
  EXPECT_EQ(typed, LitPixels());
}

// The limit of 258 keeps only its low byte, 2, hence "ab". The left arrow has scan code 75, which
// is the character code of 'K'.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineInput,
    ::testing::Values(
        LineCase{"CharactersBeyondTheLimitAreDropped", 3, {Char('a'), Char('b'), Char('c'), Char('d'), kEnter}, "abc"},
        LineCase{"BackspaceDropsTheLastCharacter", 3, {Char('a'), kBackspace, Char('b'), kEnter}, "b"},
        LineCase{"BackspaceOnAnEmptyLineDoesNothing", 3, {kBackspace, kEnter}, ""},
        LineCase{"ExtendedKeysEnterTheirScanCode", 5, {kLeft, kEnter}, "K"},
        LineCase{"ControlKeysAreIgnored", 5, {kEsc, Char('\t'), Char('x'), kEnter}, "x"},
        LineCase{"OnlyTheLow8BitsOfTheLimitCount", 256 + 2, {Char('a'), Char('b'), Char('c'), kEnter}, "ab"},
        LineCase{"BackspaceAtTheLimitMakesRoom", 2,
                 {Char('a'), Char('b'), Char('c'), kBackspace, Char('z'), kEnter}, "az"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Keys, InputLineErasesInBackColorAndShowsTheCursorGlyphWhileWaiting) {
  StartGraphics(0x101);
  testsupport::FillScreen(0x55);
  Push({Char('a'), kEnter});
  TextX = 100;
  TextY = 50;
  BackColor = 3;
  char buf[4];
  InputLine(3, buf);
  // The cell after the text was erased in BackColor when Enter came.
  for (int y = 50; y < 64; ++y) {
    for (int x = 109; x < 117; ++x) EXPECT_EQ(testsupport::VideoPixel(x, y), 3) << x << "," << y;
  }
  // The cursor cell after 'a' starts at 100 + 9 = 109 and is 8 pixels wide, so column 117 must
  // keep the background.
  EXPECT_EQ(testsupport::VideoPixel(117, 50), 0x55);
}

TEST(Helpers, MakeWordJoinsTheLowBytes) {
  struct Case { uint16_t lo, hi, word; };
  // In the second case the high bytes are dropped: 0x1FF gives 0xFF and 0x2AB gives 0xAB, joined
  // as 0xABFF.
  for (auto [lo, hi, word] : {Case{0x34, 0x12, 0x1234}, Case{0x1FF, 0x2AB, 0xABFF}, Case{0, 0, 0}}) {
    EXPECT_EQ(MakeWord(lo, hi), word);
  }
}

TEST(Helpers, CopyPaletteCopiesExactly768Bytes) {
  uint8_t src[770], dst[770];
  // Source values stay within 0 to 63, so the 0xEE guard bytes before and after the 768 copied
  // ones cannot be mistaken for copied data.
  for (int i = 0; i < 770; ++i) src[i] = static_cast<uint8_t>(i % 64);
  std::memset(dst, 0xEE, sizeof dst);
  CopyPalette(dst + 1, src + 1);
  EXPECT_EQ(std::memcmp(dst + 1, src + 1, 768), 0);
  EXPECT_EQ(dst[0], 0xEE);
  EXPECT_EQ(dst[769], 0xEE);
}

}  // namespace
