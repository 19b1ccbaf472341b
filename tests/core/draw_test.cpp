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
  PixelSet Draw(const std::function<void()>& draw) {
    testsupport::FillScreen(0);
    draw();
    return LitPixels();
  }
};

TEST_F(Drawing, LinesSetExactlyTheirWorkedPixels) {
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
  for (const auto& [r, expected] : {Small{0, {{100, 100}}}, Small{-3, {{100, 100}}},
                                    Small{1, {{100, 99}, {100, 100}, {100, 101}}}}) {
    EXPECT_EQ(Draw([r = r] { Circle(100, 100, r); }), expected) << r;
  }
  EXPECT_TRUE(Draw([] { FillCircle(100, 100, 0); }).empty());
}

TEST_F(Drawing, RectanglesBarsAndBoxes) {
  EXPECT_EQ(Draw([] { Rectangle(10, 10, 1, 1); }), PixelSet({{10, 10}}));
  EXPECT_EQ(Draw([] { Rectangle(10, 10, 5, 4); }), Picture(10, 10, {"#####", "#...#", "#...#", "#####"}));
  EXPECT_EQ(Draw([] { Bar(10, 10, 5, 3); }), Picture(10, 10, {"#####", "#####", "#####"}));

  ScreenDirty = 0;
  EXPECT_TRUE(Draw([] { Bar(10, 10, 5, 0); }).empty());
  EXPECT_EQ(ScreenDirty, 0);
  Bar(10, 10, 5, 1);
  EXPECT_EQ(ScreenDirty, 1);

  testsupport::FillScreen(0);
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
    ScreenDirty = 0;
    figure();
    EXPECT_EQ(ScreenDirty, 1);
  }
}

TEST(DrawingHelpers, AbsIntKeeps16Bits) {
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
    EXPECT_FALSE(reference.empty()) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, AcrossBanks, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

}  // namespace
