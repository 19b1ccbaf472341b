/*
 * Checks PrintXY's formatting, its returned character count, the cursor it leaves and the cut at
 * its buffer's end.
 */
#include <gtest/gtest.h>

#include <string>

#include "ink_fixture.h"
#include "screen_reading.h"
#include "support/glyphs.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

using textcheck::kInk;

class Printing : public textcheck::InkOnScreen {};

TEST_F(Printing, FormatsAtThePositionAndLeavesTheCursorAfterTheText) {
  ScreenDirty = 0;
  EXPECT_EQ(PrintXY(20, 30, "%d%c%s%x", 12, 'A', "0", 255), 6);  // "12A0ff"
  EXPECT_EQ(TextX, 20 + 6 * 9);
  EXPECT_EQ(TextY, 30);
  EXPECT_EQ(ScreenDirty, 1);
  EXPECT_EQ(testsupport::CellRows(20 + 2 * 9, 30, 14, kInk)[7], 0xFE);  // the A
  EXPECT_EQ(testsupport::CellRows(20 + 3 * 9, 30, 14, kInk)[5], 0xDE);  // the 0
}

// The buffer holds 139 characters and its zero; longer text is cut there.
TEST_F(Printing, TextLongerThan139CharactersIsCut) {
  struct Case { std::size_t length; int16_t kept; };
  for (const Case& c : {Case{138, 138}, Case{139, 139}, Case{140, 139}, Case{400, 139}}) {
    testsupport::FillScreen(0);
    const std::string text(c.length, '\xDB');
    // A line from x 3 holds 70 cells, the last at 3 + 69 * 9 = 624, so 139 blocks wrap once and
    // none overlap: the ink count is exact.
    EXPECT_EQ(PrintXY(3, 0, "%s", text.c_str()), c.kept) << c.length;
    EXPECT_EQ(textcheck::CountColour(0, 0, 640, 480, kInk), c.kept * 8 * 14) << c.length;
  }
}

// Empty text still moves the cursor to the given position, though no glyph follows.
TEST_F(Printing, EmptyFormatDrawsNothing) {
  testsupport::FillScreen(0);
  EXPECT_EQ(PrintXY(5, 6, "%s", ""), 0);
  EXPECT_EQ(textcheck::CountColour(0, 0, 640, 480, kInk), 0);
  EXPECT_EQ(TextX, 5);
  EXPECT_EQ(TextY, 6);
}

}  // namespace
