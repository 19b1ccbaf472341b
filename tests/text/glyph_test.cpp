/*
 * Checks glyph drawing by what it leaves in video memory and in the cursor globals. A test sets
 * the cursor and colours, draws through OutChar, OutCharOpaque or OutText, then counts pixels or
 * compares a cell's rows. The settings are globals shared with the drawing code, so loops set the
 * cursor and clear the screen again for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ink_fixture.h"
#include "screen_reading.h"
#include "support/glyphs.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

// The built-in font sets all 8 x 14 pixels of this glyph, so one whole cell counts 112.
constexpr uint8_t kFullBlock = 0xDB;
using textcheck::kInk;

class Glyphs : public textcheck::InkOnScreen {};

// The last start that fits is 640 - 8 = 632; from 633 the glyph goes to x 3, y 200 + 14. The count
// over the whole screen shows that nothing was also drawn at the old place.
TEST_F(Glyphs, CursorPastTheRightEdgeWrapsToTheLeftMarginOneCellLower) {
  struct Case { int16_t x; int drawnX; int drawnY; };
  const Case cases[] = {
      {632, 632, 200},
      {633, 3, 214},
      {-1, 3, 214},  // a negative cursor is a large unsigned one
  };
  for (const Case& c : cases) {
    testsupport::FillScreen(0);
    TextX = c.x;
    TextY = 200;
    OutChar(kFullBlock);
    EXPECT_EQ(textcheck::CountColour(c.drawnX, c.drawnY, c.drawnX + 8, c.drawnY + 14, kInk), 8 * 14) << c.x;
    EXPECT_EQ(textcheck::CountColour(0, 0, 640, 480, kInk), 8 * 14) << c.x;
    EXPECT_EQ(TextX, c.drawnX + 9);
    EXPECT_EQ(TextY, c.drawnY);
  }
}

// A plain TEST, because the fixture would start mode 0x101. Here the last start that fits is 320 -
// 8 = 312.
TEST(GlyphWrap, FollowsTheScreenWidthOfMode13) {
  testsupport::StartGraphics(0x13);
  DrawColor = kInk;
  for (auto [x, drawnX, drawnY] : {std::tuple{312, 312, 50}, std::tuple{313, 3, 64}}) {
    std::fill(pc::VideoMemory(), pc::VideoMemory() + 320 * 200, 0);
    TextX = static_cast<int16_t>(x);
    TextY = 50;
    OutChar(kFullBlock);
    int ink = 0;
    for (int i = 0; i < 14; ++i)
      for (int j = 0; j < 8; ++j) ink += testsupport::VideoPixel(drawnX + j, drawnY + i, 320) == kInk;
    EXPECT_EQ(ink, 8 * 14) << x;
  }
}

TEST_F(Glyphs, SpacingSetsTheAdvanceAndOverlapsOrSeparatesCells) {
  struct Case { int8_t spacing; int ink; };
  // Two full blocks from x 100: 15 columns overlapping, 16 touching, 16 with a gap.
  for (const Case& c : {Case{-1, 15 * 14}, Case{0, 16 * 14}, Case{1, 16 * 14}}) {
    testsupport::FillScreen(0);
    CharSpacing = c.spacing;
    TextX = 100;
    TextY = 10;
    OutText("\xDB\xDB");
    EXPECT_EQ(textcheck::CountColour(90, 0, 130, 40, kInk), c.ink) << int(c.spacing);
    EXPECT_EQ(TextX, 100 + 2 * (8 + c.spacing)) << int(c.spacing);
    // Column 108 is the gap at spacing 1, the second block's first column at 0 and its second at
    // -1.
    EXPECT_EQ(textcheck::CountColour(108, 10, 109, 24, kInk), c.spacing == 1 ? 0 : 14) << int(c.spacing);
  }
}

TEST_F(Glyphs, OpaqueCellIsFilledCompletelyAndTheGapKeepsTheScreen) {
  testsupport::FillScreen(77);
  BackColor = 5;
  TextOpaque = 1;
  TextX = 40;
  TextY = 30;
  OutText("A0");
  for (int x : {40, 49}) {
    EXPECT_EQ(textcheck::CountColour(x, 30, x + 8, 44, kInk) + textcheck::CountColour(x, 30, x + 8, 44, 5), 8 * 14);
  }
  EXPECT_EQ(testsupport::CellRows(40, 30, 14, 5)[0], 0xFF);
  EXPECT_EQ(testsupport::CellRows(40, 30, 14, kInk)[7], 0xFE);
  EXPECT_EQ(textcheck::CountColour(48, 30, 49, 44, 77), 14);  // the spacing column
  EXPECT_EQ(DrawColor, kInk);
}

TEST_F(Glyphs, TransparentGlyphLeavesItsClearPixels) {
  testsupport::FillScreen(77);
  TextX = 40;
  TextY = 30;
  OutChar('A');
  // The A has 35 ink pixels, so 112 - 35 = 77 stay; that this equals the colour number is chance.
  EXPECT_EQ(textcheck::CountColour(40, 30, 48, 44, 77), 8 * 14 - 35);
}

// Length 300 draws 300 - 256 = 44 glyphs, ending at 3 + 9 * 44 = 399, short of a wrap. Length 256
// draws none and still sets ScreenDirty.
TEST_F(Glyphs, TextLengthCountsModulo256) {
  struct Case { std::size_t length; int drawn; };
  for (const Case& c : {Case{256, 0}, Case{300, 44}, Case{44, 44}}) {
    testsupport::FillScreen(0);
    const std::string text(c.length, static_cast<char>(kFullBlock));
    TextX = 3;
    TextY = 100;
    ScreenDirty = 0;
    OutText(text.c_str());
    EXPECT_EQ(textcheck::CountColour(0, 0, 640, 480, kInk), c.drawn * 8 * 14) << c.length;
    EXPECT_EQ(TextX, 3 + 9 * c.drawn) << c.length;
    EXPECT_EQ(ScreenDirty, 1);
  }
}

TEST_F(Glyphs, LineFeedIsAGlyphNotANewLine) {
  TextX = 20;
  TextY = 60;
  OutText("\n");
  EXPECT_EQ(testsupport::CellRows(20, 60, 14, kInk),
            (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xC3, 0x99, 0xBD, 0xBD, 0x99, 0xC3, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(TextY, 60);
  EXPECT_EQ(TextX, 29);
}

// A font whose cell is larger than the table can describe draws only the 8 columns
// of a row byte and only the rows that lie inside the 4,096-byte table.
TEST_F(Glyphs, OversizedCellDrawsOnlyWhatTheTableHolds) {
  // With all table bits set, the zero count of BackColor below shows that rows past the table and
  // columns 8 to 11 are left alone, not filled.
  std::fill(FontData, FontData + FontDataBytes, 0xFF);
  FontWidth = 12;
  FontHeight = 20;
  BackColor = 5;
  struct Case { uint8_t glyph; int rows; };
  // Glyph 204 starts at byte 4,080: 16 rows inside. Glyph 205 starts at 4,100.
  for (const Case& c : {Case{0, 20}, Case{204, 16}, Case{205, 0}, Case{255, 0}}) {
    testsupport::FillScreen(0);
    TextX = 100;
    TextY = 100;
    OutCharOpaque(c.glyph);
    EXPECT_EQ(textcheck::CountColour(0, 0, 640, 480, kInk), 8 * c.rows) << int(c.glyph);
    EXPECT_EQ(textcheck::CountColour(0, 0, 640, 480, 5), 0) << int(c.glyph);
    // The advance takes the full FontWidth, 12 + 1, even when no row was drawn.
    EXPECT_EQ(TextX, 113);
  }
}

}  // namespace
