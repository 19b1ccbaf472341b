// Hash tables: the run cutting of the worked examples, the table limits, the
// transparent puts, composition off the screen and erasing where the sprite shows.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "sprite_check.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using spritecheck::MakeSprite;
using testsupport::FillScreen;
using testsupport::ScreenRect;
using testsupport::StartGraphics;
using testsupport::VideoPixel;

using Pairs = std::vector<std::pair<int, int>>;

Pairs TableOf(const Sprite& s) {
  Pairs pairs;
  for (int i = 0; i < s.hashSize; ++i) pairs.emplace_back(s.hash[2 * i], s.hash[2 * i + 1]);
  return pairs;
}

class Hash : public spritecheck::OnBackground {};

TEST_F(Hash, RunsAreCutAsTheWorkedExamplesShow) {
  struct Case { std::vector<uint8_t> row; Pairs pairs; };
  auto run = [](std::size_t n, uint8_t v) { return std::vector<uint8_t>(n, v); };
  auto join = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {{5, 5, 0, 0}, {{2, 4}, {2, 0}}},
      {{5, 0, 0, 5}, {{1, 4}, {2, 0}, {1, 4}}},
      {{9}, {{1, 4}}},
      {{0}, {{1, 0}}},
      {{0, 3}, {{1, 0}, {1, 4}}},
      {run(253, 1), {{253, 4}}},
      {run(254, 1), {{252, 4}, {2, 4}}},
      {run(505, 1), {{252, 4}, {253, 4}}},
      {run(506, 1), {{252, 4}, {252, 4}, {2, 4}}},
      {join(run(253, 0), {1}), {{252, 0}, {1, 0}, {1, 4}}},
      {join(run(252, 7), {0}), {{252, 4}, {1, 0}}},
      {join(run(253, 7), {0}), {{252, 4}, {1, 4}, {1, 0}}},
      {{128, 1, 255, 128, 1, 1, 1, 128, 0x81, 0, 1}, {{9, 4}, {1, 0}, {1, 4}}},
      {join(run(505, 7), {0}), {{252, 4}, {252, 4}, {1, 4}, {1, 0}}},
      {join(join(run(3, 0), run(506, 2)), run(253, 0)), {{3, 0}, {252, 4}, {252, 4}, {2, 4}, {253, 0}}},
  };
  for (const auto& [row, pairs] : cases) {
    Sprite s = MakeSprite(static_cast<uint16_t>(row.size()), 1, 1, row);
    EXPECT_EQ(BuildHash(s), pairs.size()) << row.size();
    EXPECT_EQ(TableOf(s), pairs) << row.size();
    FreeSprite(s);
  }
}

// The cutting as it reads: each row's runs pixel by pixel, then their pieces.
Pairs PlainTable(const uint8_t* plane, int w, int h) {
  Pairs pairs;
  for (const uint8_t* row = plane; row != plane + w * h; row += w) {
    for (int c = 0; c < w;) {
      const bool opaque = row[c] != 0;
      int end = c;
      while (end < w && (row[end] != 0) == opaque) ++end;
      int rest = end - c;
      for (const int longest = end == w ? 253 : 252; rest > longest; rest -= 252) pairs.emplace_back(252, opaque ? 4 : 0);
      pairs.emplace_back(rest, opaque ? 4 : 0);
      c = end;
    }
  }
  return pairs;
}

// Rows of every width around the 64-pixel words the scan asks at once and the
// 252-pixel pieces, made of runs short and long, with pixel values that have
// only their top or bottom bit set, in either plane of the sprite.
TEST_F(Hash, RandomRowsAreCutAsPixelByPixel) {
  std::mt19937 random(1234);
  const int runLengths[][2] = {{1, 8}, {1, 2}, {60, 70}, {120, 136}, {250, 260}, {1, 700}};
  const uint8_t values[] = {1, 0x80, 0x81, 0xFF, 0x7F, 0x10};
  for (int n = 0; n < 600; ++n) {
    const int w = n < 200 ? n % 200 + 1 : static_cast<int>(random() % 700) + 1;
    const int h = static_cast<int>(random() % 3) + 1;
    const uint8_t planes = static_cast<uint8_t>(random() % 2 + 1), plane = static_cast<uint8_t>(planes - 1);
    const auto& lengths = runLengths[random() % std::size(runLengths)];
    std::vector<uint8_t> px(std::size_t(w) * h * planes);
    bool opaque = random() % 2 != 0;
    for (std::size_t i = 0; i < px.size();) {
      std::size_t run = lengths[0] + random() % (lengths[1] - lengths[0] + 1);
      for (; run > 0 && i < px.size(); --run, ++i) px[i] = opaque ? values[random() % std::size(values)] : 0;
      opaque = !opaque;
    }
    Sprite s = MakeSprite(static_cast<uint16_t>(w), static_cast<uint8_t>(h), planes, px);
    s.hashPlane = plane;
    const Pairs expected = PlainTable(px.data() + std::size_t(w) * h * plane, w, h);
    ASSERT_EQ(BuildHash(s), expected.size()) << w << "x" << h;
    ASSERT_EQ(TableOf(s), expected) << w << "x" << h;
    FreeSprite(s);
  }
}

TEST_F(Hash, EveryRowHasItsOwnPairsAndAllRowsAreDescribed) {
  Sprite s = MakeSprite(3, 4, 2, {1, 1, 1, 0, 0, 0, 1, 0, 1, 2, 2, 0, 0, 0, 0});
  s.shownRows = 1;
  EXPECT_EQ(BuildHash(s), 7);
  EXPECT_EQ(TableOf(s), (Pairs{{3, 4}, {3, 0}, {1, 4}, {1, 0}, {1, 4}, {2, 4}, {1, 0}}));
  EXPECT_EQ(s.hashPlane, 0);
}

// Without graphics there is no TmpBuffer; tables are still built for off-screen use.
TEST(HashOffScreen, TablesAreBuiltWithGraphicsOff) {
  Sprite s = MakeSprite(4, 2, 1, {5, 5, 0, 0, 0, 5, 5, 5});
  EXPECT_EQ(BuildHash(s), 4);
  EXPECT_EQ(TableOf(s), (Pairs{{2, 4}, {2, 0}, {1, 0}, {3, 4}}));
  std::vector<uint8_t> out(8);
  const std::vector<uint8_t> bg(8, 1);
  ComposeSprite(out.data(), bg.data(), s);
  EXPECT_EQ(out, (std::vector<uint8_t>{5, 5, 1, 1, 1, 5, 5, 5}));
}

// A table holds at most 5,119 pairs: 127 rows of 40 alternating pixels and one
// row of 39 pairs fit; one more pair ends the program.
TEST(HashLimit, TheLargestTableFitsAndOneMorePairIsFatal) {
  auto alternating = [](bool lastRowShort) {
    std::vector<uint8_t> px(40 * 128);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i % 2);
    if (lastRowShort) px.back() = px[px.size() - 2];
    return px;
  };
  StartGraphics(0x101);
  Sprite fits = MakeSprite(40, 128, 1, alternating(true));
  EXPECT_EQ(BuildHash(fits), 5119);
  FreeSprite(fits);
  EXPECT_EXIT(
      {
        spritecheck::ReportAndCloseErrorWindow();
        Sprite s = MakeSprite(40, 128, 1, alternating(false));
        BuildHash(s);
      },
      ::testing::ExitedWithCode(2), "<<message Small TMP Buffer>>");
}

TEST(HashLimit, NoBlockForTheTableIsFatal) {
  EXPECT_EXIT(
      {
        StartGraphics(0x101);
        Sprite s = MakeSprite(4, 4, 1, std::vector<uint8_t>(16, 1));
        while (platform::FarAlloc(65535) != nullptr) {
        }
        while (platform::FarAlloc(1) != nullptr) {
        }
        spritecheck::ReportAndCloseErrorWindow();
        BuildHash(s);
      },
      ::testing::ExitedWithCode(2), "<<message No memory to HASH table...>>");
}

TEST_F(Hash, PutSpriteLeavesTheScreenUnderTransparentPixels) {
  Sprite s = MakeSprite(4, 2, 1, {1, 0, 0, 2, 0, 3, 4, 0});
  ScreenDirty = 0;
  PutSprite(0, 10, 20, s);
  EXPECT_EQ(ScreenRect(10, 20, 4, 2), (std::vector<uint8_t>{1, 200, 200, 2, 200, 3, 4, 200}));
  EXPECT_EQ(ScreenDirty, 1);
  EXPECT_EQ(s.x, 10);
  EXPECT_EQ(s.y, 20);
}

TEST_F(Hash, AnAllTransparentPlaneDrawsNothingButIsStillAPut) {
  Sprite s = MakeSprite(300, 3, 1);
  ScreenDirty = 0;
  PutSprite(0, 5, 6, s);
  EXPECT_EQ(ScreenRect(0, 0, 640, 20), std::vector<uint8_t>(640 * 20, 200));
  EXPECT_EQ(TableOf(s), (Pairs{{252, 0}, {48, 0}, {252, 0}, {48, 0}, {252, 0}, {48, 0}}));
  EXPECT_EQ(s.x, 5);
  EXPECT_EQ(ScreenDirty, 1);
}

TEST_F(Hash, TheTableFollowsThePlaneDrawnAndIsReusedForTheSamePlane) {
  Sprite s = MakeSprite(2, 1, 2, {5, 0, 0, 6});
  PutSprite(0, 0, 0, s);
  EXPECT_EQ(TableOf(s), (Pairs{{1, 4}, {1, 0}}));
  PutSprite(1, 0, 1, s);
  EXPECT_EQ(s.hashPlane, 1);
  EXPECT_EQ(TableOf(s), (Pairs{{1, 0}, {1, 4}}));
  const uint8_t* table = s.hash;
  const uint32_t free = platform::FarCoreLeft();
  PutSprite(1, 0, 2, s);
  EXPECT_EQ(s.hash, table);
  EXPECT_EQ(platform::FarCoreLeft(), free);
  EXPECT_EQ(ScreenRect(0, 0, 2, 3), (std::vector<uint8_t>{5, 200, 200, 6, 200, 6}));
  SelectHash(1, s);
  EXPECT_EQ(s.hash, table);
  SelectHash(0, s);
  EXPECT_EQ(s.hashPlane, 0);
  EXPECT_EQ(TableOf(s), (Pairs{{1, 4}, {1, 0}}));
}

TEST_F(Hash, PutSpriteDrawsOnlyTheShownRows) {
  Sprite s = MakeSprite(2, 3, 1, {1, 2, 3, 4, 5, 6});
  s.shownRows = 2;
  PutSprite(0, 0, 0, s);
  EXPECT_EQ(ScreenRect(0, 0, 2, 3), (std::vector<uint8_t>{1, 2, 3, 4, 200, 200}));
  s.shownRows = 0;  // no rows shown, nothing drawn
  FillScreen(200);
  PutSprite(0, 0, 0, s);
  EXPECT_EQ(ScreenRect(0, 0, 2, 3), std::vector<uint8_t>(6, 200));
}

TEST_F(Hash, SlantedSpriteRowsStartOnePixelFurtherLeft) {
  Sprite s = MakeSprite(3, 10, 1, std::vector<uint8_t>(30, 9));
  PutSpriteSlant(0, 100, 50, s);
  for (int r : {0, 1, 9}) {
    EXPECT_EQ(ScreenRect(100 - r, 50 + r, 3, 1), std::vector<uint8_t>(3, 9)) << r;
    EXPECT_EQ(VideoPixel(99 - r, 50 + r), 200) << r;
    EXPECT_EQ(VideoPixel(103 - r, 50 + r), 200) << r;
  }
  EXPECT_EQ(s.x, 100);
  EXPECT_EQ(s.y, 50);
}

// A run across the crossing of row 102 lands in both banks in order.
TEST_F(Hash, RunsAcrossTheBankBoundaryKeepTheirOrder) {
  std::vector<uint8_t> px(100);
  for (int i = 0; i < 100; ++i) px[i] = static_cast<uint8_t>(i < 10 ? 0 : i);
  Sprite s = MakeSprite(100, 1, 1, px);
  PutSprite(0, 200, 102, s);
  std::vector<uint8_t> expected(px);
  for (int i = 0; i < 10; ++i) expected[i] = 200;
  EXPECT_EQ(ScreenRect(200, 102, 100, 1), expected);
}

TEST_F(Hash, ComposeLaysTheCurrentPlaneOverTheBackgroundAndFillsHiddenRows) {
  Sprite s = MakeSprite(3, 3, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  1, 0, 2, 0, 3, 0, 4, 4, 4});
  s.hashPlane = 1;
  s.shownRows = 2;
  const std::vector<uint8_t> background = {10, 11, 12, 13, 14, 15, 16, 17, 18};
  std::vector<uint8_t> out(9, 0xEE);
  ComposeSprite(out.data(), background.data(), s);
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 11, 2, 13, 3, 15, 16, 17, 18}));
  EXPECT_EQ(s.hashPlane, 1);
  EXPECT_NE(s.hashSize, 0);
}

TEST_F(Hash, EraseRestoresOnlyPixelsThatStillShowTheSprite) {
  Sprite saved{};
  GetImage(20, 30, 3, 2, saved);  // all 200
  Sprite s = MakeSprite(3, 2, 1, {7, 0, 7, 7, 7, 7});
  PutSprite(0, 20, 30, s);
  pc::VideoMemory()[31 * 640 + 21] = 99;  // drawn over since
  pc::VideoMemory()[30 * 640 + 21] = 98;  // under a transparent pixel
  ScreenDirty = 0;
  EraseSprite(20, 30, s, saved);
  EXPECT_EQ(ScreenRect(20, 30, 3, 2), (std::vector<uint8_t>{200, 98, 200, 200, 99, 200}));
  EXPECT_EQ(ScreenDirty, 0);
}

// A sprite sunk to its first rows was drawn with those rows only: the rows below
// them show something else, even where it has the sprite's colours.
TEST_F(Hash, EraseTakesOffOnlyTheShownRows) {
  Sprite saved{};
  GetImage(20, 30, 3, 3, saved);  // all 200
  Sprite s = MakeSprite(3, 3, 1, {7, 7, 7, 0, 7, 0, 7, 7, 7});
  s.shownRows = 2;
  PutSprite(0, 20, 30, s);
  DrawColor = 7;
  HLine(20, 32, 3);  // below the shown rows, in the sprite's own colour
  EraseSprite(20, 30, s, saved);
  EXPECT_EQ(ScreenRect(20, 30, 3, 3), (std::vector<uint8_t>{200, 200, 200, 200, 200, 200, 7, 7, 7}));
}

// With a readable window B, erasing across the crossing of row 102 reads and
// writes each pixel in its own bank.
TEST(HashErase, EraseAcrossTheBankBoundaryWithTwoWindows) {
  pc::MachineConfig machine;
  machine.card.windowBAttributes = 0x07;
  StartGraphics(0x101, machine);
  FillScreen(200);
  Sprite saved{};
  GetImage(250, 102, 12, 1, saved);
  Sprite s = MakeSprite(12, 1, 1, std::vector<uint8_t>(12, 7));
  PutSprite(0, 250, 102, s);
  pc::VideoMemory()[102 * 640 + 258] = 1;
  EraseSprite(250, 102, s, saved);
  std::vector<uint8_t> expected(12, 200);
  expected[8] = 1;
  EXPECT_EQ(ScreenRect(250, 102, 12, 1), expected);
}

// Out of the contract: sprites partly off the screen are clipped, and tables that
// no longer match their plane never lead a put outside the table or the block.
TEST_F(Hash, OffScreenAndMismatchedTablesStayInsideTheirBlocks) {
  Sprite s = MakeSprite(4, 2, 2, {1, 2, 0, 3, 4, 0, 5, 6});
  PutSprite(0, -1, 0, s);
  EXPECT_EQ(ScreenRect(0, 0, 3, 2), (std::vector<uint8_t>{2, 200, 3, 200, 5, 6}));
  PutSprite(0, 638, 479, s);
  EXPECT_EQ(ScreenRect(638, 479, 2, 1), (std::vector<uint8_t>{1, 2}));
  PutSpriteSlant(0, 0, 478, s);
  PutSprite(5, 10, 10, s);  // a plane the sprite does not have: no table, nothing drawn
  EXPECT_EQ(s.hashSize, 0);
  EXPECT_EQ(ScreenRect(10, 10, 4, 2), std::vector<uint8_t>(8, 200));

  PutSprite(1, 100, 100, s);
  s.shownRows = 250;  // rows beyond the plane
  PutSprite(1, 100, 100, s);
  s.width = 2;  // the table still describes 4-pixel rows
  PutSprite(1, 100, 200, s);
  s.width = 40;
  PutSprite(1, 100, 300, s);
  std::vector<uint8_t> out(80);
  const std::vector<uint8_t> bg(80, 1);
  ComposeSprite(out.data(), bg.data(), s);
  s.width = 4;
  Sprite narrow = MakeSprite(1, 1, 1, {7});
  EraseSprite(-2, 479, s, narrow);
  EraseSprite(636, 0, s, narrow);
}

}  // namespace
