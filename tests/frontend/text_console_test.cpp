// The 80 x 25 text screen of the window.
#include "zelmora/platform/frontend/text_console.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace pc::frontend {
namespace {

void Write(TextConsole& console, const std::string& text) { console.Write(text.data(), text.size()); }

std::string Row(const TextConsole& console, int row) {
  std::string line;
  for (int column = 0; column < TextConsole::kColumns; ++column) line += static_cast<char>(console.Cell(column, row));
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

TEST(TextConsole, LinesWrapAtEightyColumnsAndControlsMoveTheCursor) {
  TextConsole console;
  Write(console, std::string(85, 'x'));
  EXPECT_EQ(Row(console, 0), std::string(80, 'x'));
  EXPECT_EQ(Row(console, 1), "xxxxx");
  Write(console, "\rab\n\tc\bd\a");
  EXPECT_EQ(Row(console, 1), "abxxx");
  EXPECT_EQ(Row(console, 2), "        d");
  EXPECT_EQ(console.CursorColumn(), 9);
  EXPECT_EQ(console.CursorRow(), 2);
}

TEST(TextConsole, TheTwentySixthLineScrollsTheScreenUp) {
  TextConsole console;
  for (int i = 0; i < 30; ++i) Write(console, "line " + std::to_string(i) + "\n");
  EXPECT_EQ(Row(console, 0), "line 6");
  EXPECT_EQ(Row(console, 23), "line 29");
  EXPECT_EQ(Row(console, 24), "");
  EXPECT_EQ(console.CursorRow(), 24);
  // Writing the last cell of the last row scrolls at once, as the BIOS teletype does.
  Write(console, std::string(80, 'z'));
  EXPECT_EQ(Row(console, 23), std::string(80, 'z'));
  EXPECT_EQ(console.CursorRow(), 24);
  EXPECT_EQ(console.CursorColumn(), 0);
}

TEST(TextConsole, ClearBlanksTheScreenAndSendsTheCursorHome) {
  TextConsole console;
  Write(console, "START\nMORE");
  const uint32_t before = console.Generation();
  console.Clear();
  EXPECT_NE(console.Generation(), before);
  EXPECT_EQ(Row(console, 0), "");
  EXPECT_EQ(console.CursorRow(), 0);
  EXPECT_EQ(console.CursorColumn(), 0);
}

TEST(TextConsole, RenderDrawsEachGlyphInItsCellAndTheCursorUnderIt) {
  // A font whose glyph c has row byte c on every line: every cell shows its code.
  std::vector<uint8_t> font(256 * TextConsole::kCellHeight);
  for (int c = 0; c < 256; ++c) {
    for (int line = 0; line < TextConsole::kCellHeight; ++line) font[c * TextConsole::kCellHeight + line] = uint8_t(c);
  }
  TextConsole console;
  Write(console, "\x81\xF0");  // code page 866 bytes are glyphs too
  constexpr int kPitch = TextConsole::kWidth * 4 + 16;
  std::vector<uint8_t> pixels(kPitch * TextConsole::kHeight);
  auto pixel = [&](int x, int y) {
    uint32_t v;
    std::memcpy(&v, &pixels[y * kPitch + x * 4], 4);
    return v;
  };
  constexpr uint32_t ink = 0xFFFFFFFF, paper = 0xFF000000;
  // The 8 pixels of cell row y from x0 against the bits of `bits`.
  auto expectBits = [&](int x0, int y, uint8_t bits) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(x0 + x, y), (bits & (0x80 >> x)) ? ink : paper) << x0 + x << "," << y;
  };
  for (bool cursorOn : {false, true}) {
    console.Render(font.data(), ink, paper, cursorOn, pixels.data(), kPitch);
    expectBits(0, 3, 0x81);
    expectBits(8, 13, 0xF0);
    expectBits(16, 11, cursorOn ? 0xFF : ' ');  // the cursor: lines 11 and 12 of its cell
    expectBits(16, 12, cursorOn ? 0xFF : ' ');
    expectBits(16, 13, ' ');
    expectBits(632, 349, ' ');
  }
}

}  // namespace
}  // namespace pc::frontend
