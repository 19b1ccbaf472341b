// Drawing primitives: the exact pixels of lines and circles, rectangles, bars and
// boxes, and the same figures drawn across bank boundaries on every card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::LitPixels;
using testsupport::PixelSet;
using testsupport::StartGraphics;

// The pixels of a picture drawn with '#' whose top-left character is (x0, y0).
PixelSet Picture(int x0, int y0, const std::vector<std::string>& rows) {
  PixelSet set;
  // Characters other than '#' count as unlit, and rows may differ in length, since the width is
  // taken from each string.
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      if (rows[r][c] == '#') set.insert({x0 + c, y0 + r});
    }
  }
  return set;
}

PixelSet Shifted(const PixelSet& set, int dx, int dy) {
  PixelSet out;
  for (auto [x, y] : set) out.insert({x + dx, y + dy});
  return out;
}

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override { StartGraphics(0x101); }
  // Clears the screen first, so the returned set holds what this call drew and nothing older. The
  // clearing must leave ScreenDirty alone, because the test of an empty bar sets it to 0 before
  // calling Draw and expects 0 afterwards.
  PixelSet Draw(const std::function<void()>& draw) {
    testsupport::FillScreen(0);
    draw();
    return LitPixels();
  }
};

TEST_F(Drawing, LinesSetExactlyTheirWorkedPixels) {
  // Line takes a displacement and LineAbs the end point; both ends are drawn, so a displacement of
  // 10 gives 11 pixels. The short axis is rounded with halves going away from the start: step 5 of
  // (10, 3) is 1.5 and gives row 2, while the same line drawn back from (10, 3) passes (5, 1).
  struct Case { const char* name; std::function<void()> draw; PixelSet expected; };
  const Case cases[] = {
      {"shallow", [] { Line(0, 0, 10, 3); },
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}},
      {"steep", [] { Line(0, 0, 3, 10); },
       {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 9}, {3, 10}}},
      {"backwards", [] { Line(20, 20, -5, -2); }, {{20, 20}, {19, 20}, {18, 19}, {17, 19}, {16, 18}, {15, 18}}},
      {"no displacement", [] { Line(7, 7, 0, 0); }, {{7, 7}}},
      {"between end points, backwards", [] { LineAbs(10, 3, 0, 0); },
       {{10, 3}, {9, 3}, {8, 2}, {7, 2}, {6, 2}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {"horizontal", [] { Line(5, 5, 7, 0); }, Picture(5, 5, {"########"})},
      {"vertical upwards", [] { Line(5, 9, 0, -4); }, Picture(5, 5, {"#", "#", "#", "#", "#"})},
      {"diagonal", [] { Line(0, 0, 3, 3); }, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Draw(c.draw), c.expected) << c.name;
}

// Radius 5 gives 13 columns by 11 rows. The centre is column 6 of row 5, so with the top-left
// character at (94, 95) the centre is (100, 100).
const std::vector<std::string> kCircle5 = {
    "....#####....",
    "..##.....##..",
    ".#.........#.",
    "#...........#",
    "#...........#",
    "#...........#",
    "#...........#",
    "#...........#",
    ".#.........#.",
    "..##.....##..",
    "....#####....",
};

// Each row runs from the leftmost outline pixel up to the one before the rightmost: the centre row
// covers columns 0 to 11, where the outline has its right point in column 12.
const std::vector<std::string> kFilledCircle5 = {
    "....####.....",
    "..########...",
    ".##########..",
    "############.",
    "############.",
    "############.",
    "############.",
    "############.",
    ".##########..",
    "..########...",
    "....####.....",
};

TEST_F(Drawing, CirclesAreWiderThanHighWithOnlyTheOuterPointsOnTheCentreRow) {
  EXPECT_EQ(Draw([] { Circle(100, 100, 5); }), Picture(94, 95, kCircle5));
  EXPECT_EQ(Draw([] { FillCircle(100, 100, 5); }), Picture(94, 95, kFilledCircle5));

  const PixelSet big = Draw([] { Circle(100, 100, 10); });
  int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
  for (auto [x, y] : big) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    EXPECT_TRUE(big.count({200 - x, y}) && big.count({x, 200 - y})) << x << "," << y;
  }
  EXPECT_EQ(maxX - minX + 1, 25);
  EXPECT_EQ(maxY - minY + 1, 21);

  struct Small { int16_t r; PixelSet expected; };
  // A radius of 0 or less draws the centre alone; radius 1 is three rows high but a single column
  // wide.
  for (const auto& [r, expected] : {Small{0, {{100, 100}}}, Small{-3, {{100, 100}}},
                                    Small{1, {{100, 99}, {100, 100}, {100, 101}}}}) {
    EXPECT_EQ(Draw([r = r] { Circle(100, 100, r); }), expected) << r;
  }
  EXPECT_TRUE(Draw([] { FillCircle(100, 100, 0); }).empty());
}

// The decision steps of larger circles, row by row: the rightmost x - cx lit on
// each row from the centre row down (the figure is symmetric). Radii where an
// off-by-one in the x step first shows.
TEST_F(Drawing, LargerCirclesKeepTheirExactOutline) {
  // Entry dy of the profile belongs to row 240 + dy: for radius 21 it runs from 25 on the centre
  // row to 4 on the bottom row, 21 rows down.
  struct Case { int16_t r; std::string profile; };
  const Case cases[] = {
      {21, "25,25,25,25,25,25,25,24,24,23,23,22,21,20,19,18,17,15,13,11,8,4"},
      {30, "37,37,36,36,36,36,36,36,35,35,35,34,34,33,33,32,31,30,29,28,27,26,25,23,22,20,18,16,14,10,5"},
      {32, "39,39,39,39,39,39,38,38,38,38,37,37,36,36,35,35,34,33,32,31,30,29,28,27,26,24,23,21,19,17,14,11,5"},
      {43, "52,52,52,52,52,52,52,52,52,51,51,51,51,50,50,49,49,49,48,47,47,46,46,45,44,43,42,41,40,39,38,36,35,34,32,31,29,27,25,22,20,17,12,6"},
      {60, "73,73,73,73,73,73,73,73,73,73,72,72,72,72,71,71,71,71,70,70,69,69,69,68,68,67,66,66,65,65,64,63,63,62,61,60,59,58,57,56,55,53,52,51,50,48,47,46,44,42,41,39,37,35,32,30,27,24,20,15,7"},
  };
  for (const auto& [r, profile] : cases) {
    const PixelSet ring = Draw([r = r] { Circle(320, 240, r); });
    std::string seen;
    for (int dy = 0; dy <= r; ++dy) {
      // -1 stays in the list for a row with no lit pixel, so a gap in the outline breaks the
      // comparison.
      int right = -1;
      for (auto [x, y] : ring)
        if (y == 240 + dy) right = std::max(right, x - 320);
      seen += (dy ? "," : "") + std::to_string(right);
    }
    EXPECT_EQ(seen, profile) << r;
  }
}

TEST_F(Drawing, RectanglesBarsAndBoxes) {
  EXPECT_EQ(Draw([] { Rectangle(10, 10, 1, 1); }), PixelSet({{10, 10}}));
  EXPECT_EQ(Draw([] { Rectangle(10, 10, 5, 4); }), Picture(10, 10, {"#####", "#...#", "#...#", "#####"}));
  EXPECT_EQ(Draw([] { Bar(10, 10, 5, 3); }), Picture(10, 10, {"#####", "#####", "#####"}));

  // A bar of no height leaves the flag at 0, unlike a line of no length, which sets it.
  ScreenDirty = 0;
  EXPECT_TRUE(Draw([] { Bar(10, 10, 5, 0); }).empty());
  EXPECT_EQ(ScreenDirty, 0);
  Bar(10, 10, 5, 1);
  EXPECT_EQ(ScreenDirty, 1);

  testsupport::FillScreen(0);
  // BackColor is not 0, so the inside counts as lit and the box must come to 6 * 5 = 30 pixels.
  // Box draws in both colours and has to leave DrawColor as it was.
  DrawColor = 200;
  BackColor = 30;
  Box(10, 10, 6, 5);
  EXPECT_EQ(DrawColor, 200);
  std::vector<std::string> seen;
  for (int y = 10; y < 15; ++y) {
    std::string row;
    for (int x = 10; x < 16; ++x) {
      const uint8_t p = testsupport::VideoPixel(x, y);
      row += p == 200 ? '#' : p == 30 ? 'o' : '.';
    }
    seen.push_back(row);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"######", "#oooo#", "#oooo#", "#oooo#", "######"}));
  EXPECT_EQ(LitPixels().size(), 30u);
}

TEST_F(Drawing, EveryFigureMarksTheScreen) {
  const std::function<void()> figures[] = {[] { Line(1, 1, 5, 5); },    [] { Circle(50, 50, 5); },
                                           [] { FillCircle(50, 50, 5); }, [] { Rectangle(5, 5, 4, 4); },
                                           [] { Box(5, 5, 4, 4); },       [] { LineAbs(3, 3, 3, 3); }};
  for (const auto& figure : figures) {
    // Cleared for each figure, or the mark of the one before would pass for its own.
    ScreenDirty = 0;
    figure();
    EXPECT_EQ(ScreenDirty, 1);
  }
}

TEST(DrawingHelpers, AbsIntKeeps16Bits) {
  // 16 bits hold no +32768, so -32768 comes back unchanged; callers must not expect a result of 0
  // or more for it.
  struct Case { int16_t v, abs; };
  for (auto [v, abs] : {Case{5, 5}, Case{-5, 5}, Case{0, 0}, Case{32767, 32767}, Case{-32767, 32767},
                        Case{-32768, -32768}}) {
    EXPECT_EQ(AbsInt(v), abs) << v;
  }
}

class AcrossBanks : public ::testing::TestWithParam<testsupport::Card> {};

// The same figure drawn over the bank boundaries of rows 102 and 204 (splits at x = 256
// and 512) and in rows that lie in one bank must have the same shape.
TEST_P(AcrossBanks, FiguresKeepTheirShapeWhereRowsCrossABank) {
  StartGraphics(0x101, testsupport::MachineWith(GetParam()));
  // draw gets the row to start from or centre on. from keeps the figure inside one bank and to
  // moves it over a boundary: radius 40 at row 40 covers rows 0 to 80, at row 102 rows 62 to 142
  // and so both sides of the split.
  struct Case { const char* name; std::function<void(int16_t)> draw; int16_t from, to; };
  const Case cases[] = {
      {"circle", [](int16_t cy) { Circle(256, cy, 40); }, 40, 102},
      {"filled circle", [](int16_t cy) { FillCircle(256, cy, 40); }, 40, 102},
      {"filled circle on 204", [](int16_t cy) { FillCircle(512, cy, 40); }, 255, 204},
      {"line", [](int16_t y) { Line(200, y, 150, 20); }, 30, 95},
      {"steep line", [](int16_t y) { LineAbs(250, y, 260, static_cast<int16_t>(y + 40)); }, 20, 90},
      {"box", [](int16_t y) { Box(250, y, 300, 90); }, 105, 100},
  };
  for (const Case& c : cases) {
    testsupport::FillScreen(0);
    c.draw(c.from);
    const PixelSet reference = LitPixels();
    testsupport::FillScreen(0);
    c.draw(c.to);
    EXPECT_EQ(LitPixels(), Shifted(reference, 0, c.to - c.from)) << c.name;
    // Two empty screens would be equal as well, so the reference must hold pixels.
    EXPECT_FALSE(reference.empty()) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, AcrossBanks, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

}  // namespace
