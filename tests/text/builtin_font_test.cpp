#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "screen_reading.h"
#include "support/glyphs.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::GlyphRows;

TEST(BuiltInFont, TellingGlyphsHaveTheirRows) {
  struct Case { uint8_t glyph; std::vector<uint8_t> rows; };
  const std::vector<uint8_t> blank(14, 0);
  const Case cases[] = {
      {0x41, {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00}},
      {0x30, {0x00, 0x00, 0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0xC6, 0xC6, 0x7C, 0x00, 0x00, 0x00}},
      {0xB0, {0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44}},
      {0xDB, std::vector<uint8_t>(14, 0xFF)},
      {0x00, blank},
      {0x20, blank},
      {0xFF, blank},
  };
  for (const Case& c : cases) EXPECT_EQ(GlyphRows(c.glyph), c.rows) << "glyph " << int(c.glyph);
}

// The text screen shows the card's own table; both tables come from one font file.
TEST(BuiltInFont, IsTheCardsCharacterSet) {
  EXPECT_EQ(std::memcmp(pc::CardFont, FontData, pc::kCardFontBytes), 0);
}

TEST(BuiltInFont, FillsTheFirst3584BytesAndLeavesTheLast512Zero) {
  EXPECT_EQ(FontWidth, 8);
  EXPECT_EQ(FontHeight, 14);
  EXPECT_EQ(FontLoads, 0);
  for (int i = 3584; i < 4096; ++i) ASSERT_EQ(FontData[i], 0) << i;
  // Every printable ASCII glyph but the space has ink.
  for (int c = 0x21; c <= 0x7E; ++c) EXPECT_NE(GlyphRows(static_cast<uint8_t>(c)), std::vector<uint8_t>(14, 0)) << c;
}

TEST(BuiltInFont, CyrillicLettersSitInCodePage866Order) {
  // Ends of the capital and both small-letter ranges and the letter at 0xF0 have
  // ink; the three shades grow darker.
  for (int c : {0x80, 0x9F, 0xA0, 0xAF, 0xE0, 0xEF, 0xF0})
    EXPECT_NE(GlyphRows(static_cast<uint8_t>(c)), std::vector<uint8_t>(14, 0)) << c;
  auto ink = [](uint8_t c) {
    int n = 0;
    for (uint8_t row : GlyphRows(c)) n += __builtin_popcount(row);
    return n;
  };
  EXPECT_LT(ink(0xB0), ink(0xB1));
  EXPECT_LT(ink(0xB1), ink(0xB2));
}

TEST(BuiltInFont, GlyphDrawnOnScreenShowsItsRows) {
  testsupport::StartGraphics(0x101);
  DrawColor = 9;
  TextX = 100;
  TextY = 50;
  OutChar('A');
  EXPECT_EQ(testsupport::CellRows(100, 50, 14, 9),
            (std::vector<uint8_t>{0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00}));
  EXPECT_EQ(textcheck::CountColour(90, 40, 120, 70, 9), 35);  // nothing outside the cell
  EXPECT_EQ(TextX, 109);
  EXPECT_EQ(TextY, 50);
}

}  // namespace
