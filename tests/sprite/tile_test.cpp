// Isometric tiles: the rows and halves of the worked examples, captures, and odd
// or off-screen tiles that stay inside their plane and the screen.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "sprite_check.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using spritecheck::MakeSprite;
using testsupport::FillScreen;
using testsupport::StartGraphics;
using testsupport::VideoPixel;

// (x, y, value) of every pixel that is no longer the background 200.
using Drawn = std::set<std::tuple<int, int, int>>;

Drawn DrawnPixels() {
  Drawn drawn;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (VideoPixel(x, y) != 200) drawn.insert({x, y, VideoPixel(x, y)});
  return drawn;
}

// Columns [from, to] of line y holding the bytes first, first + 1, ...
void Span(Drawn& d, int from, int to, int y, int first) {
  for (int x = from; x <= to; ++x) d.insert({x, y, first++});
}

class Tiles : public spritecheck::OnBackground {
 protected:
  void SetUp() override {
    OnBackground::SetUp();
    tile_ = MakeSprite(4, 4, 2, spritecheck::Counting(32));  // plane 1 holds 17 ... 32
  }
  Sprite tile_{};
};

TEST_F(Tiles, EachRoutineDrawsItsRowsOfTheSize4Diamond) {
  using Routine = void (*)(uint8_t, int16_t, int16_t, Sprite&);
  struct Case { const char* name; Routine put; Drawn expected; };
  Drawn whole, top, bottom, left, right;
  Span(whole, 100, 101, 10, 1), Span(whole, 98, 103, 11, 3), Span(whole, 98, 103, 12, 9),
      Span(whole, 100, 101, 13, 15);
  Span(top, 100, 101, 10, 1), Span(top, 98, 103, 11, 3);
  Span(bottom, 98, 103, 10, 9), Span(bottom, 100, 101, 11, 15);
  Span(left, 100, 100, 10, 1), Span(left, 98, 100, 11, 3), Span(left, 98, 100, 12, 9), Span(left, 100, 100, 13, 15);
  Span(right, 101, 101, 10, 2), Span(right, 101, 103, 11, 6), Span(right, 101, 103, 12, 12),
      Span(right, 101, 101, 13, 16);
  const Case cases[] = {{"PutTile", PutTile, whole},       {"PutTileTop", PutTileTop, top},
                        {"PutTileBottom", PutTileBottom, bottom}, {"PutTileLeft", PutTileLeft, left},
                        {"PutTileRight", PutTileRight, right}};
  for (const auto& c : cases) {
    FillScreen(200);
    ScreenDirty = 0;
    c.put(0, 100, 10, tile_);
    EXPECT_EQ(DrawnPixels(), c.expected) << c.name;
    EXPECT_EQ(tile_.x, 100) << c.name;
    EXPECT_EQ(tile_.y, 10) << c.name;
    EXPECT_EQ(ScreenDirty, 1) << c.name;
  }
}

TEST_F(Tiles, LaterPlanesStartAtSizeSquaredAndValueZeroIsDrawn) {
  tile_.pixels[16] = 0;
  PutTile(1, 100, 10, tile_);
  EXPECT_EQ(VideoPixel(100, 10), 0);
  EXPECT_EQ(VideoPixel(101, 10), 18);
  EXPECT_EQ(VideoPixel(100, 13), 31);
}

TEST_F(Tiles, GetTileCopiesTheDiamondAndNothingAroundIt) {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 64; ++x) pc::VideoMemory()[y * 640 + x] = static_cast<uint8_t>(x + y);
  Sprite t{};
  GetTile(20, 5, 8, t);
  EXPECT_EQ(t.width, 8);
  EXPECT_EQ(t.height, 8);
  EXPECT_EQ(t.planes, 1);
  EXPECT_EQ(t.x, 20);
  EXPECT_EQ(t.y, 5);
  EXPECT_EQ(t.pixels[0], 25);       // (20, 5)
  EXPECT_EQ(t.pixels[63], 21 + 12);  // (21, 12), the last of the bottom row
  PutTile(0, 300, 100, t);
  Drawn expected;
  const int rows[8][2] = {{0, 1}, {-2, 3}, {-4, 5}, {-6, 7}, {-6, 7}, {-4, 5}, {-2, 3}, {0, 1}};
  for (int i = 0; i < 8; ++i)
    for (int c = rows[i][0]; c <= rows[i][1]; ++c) expected.insert({300 + c, 100 + i, 20 + c + 5 + i});
  Drawn drawn;
  for (const auto& p : DrawnPixels())
    if (std::get<0>(p) >= 64) drawn.insert(p);
  EXPECT_EQ(drawn, expected);
  FreeSprite(t);
}

TEST_F(Tiles, GrabTileFillsItsPlaneAndMovesTheRecordBelowTheDiamond) {
  tile_.hashPlane = 1;
  BuildHash(tile_);
  pc::VideoMemory()[10 * 640 + 100] = 66;
  GrabTile(1, 100, 10, tile_);
  EXPECT_EQ(tile_.pixels[16], 66);
  EXPECT_EQ(tile_.pixels[17], 200);
  EXPECT_EQ(tile_.pixels[0], 1);
  EXPECT_EQ(tile_.x, 100);
  EXPECT_EQ(tile_.y, 14);
  EXPECT_EQ(tile_.hashSize, 0);
}

TEST_F(Tiles, GrabTileBeyondThePlanesShowsTheErrorAndChangesNothing) {
  pc::PushKey(' ', 0x39);
  GrabTile(2, 100, 10, tile_);
  EXPECT_EQ(spritecheck::ErrorMessageOnScreen(), "Not enough planes...");
  EXPECT_EQ(tile_.pixels[16], 17);
  EXPECT_EQ(tile_.x, 0);
}

TEST(TileRefusals, GetTileOfSizeZeroIsFatal) {
  EXPECT_EXIT(
      {
        StartGraphics(0x101);
        spritecheck::ReportAndCloseErrorWindow();
        Sprite t{};
        GetTile(10, 10, 0, t);
      },
      ::testing::ExitedWithCode(2), "<<message No memory to buffer>>");
}

// Out of the contract: an odd size draws s - 1 rows from inside the plane, tiles
// off the screen are clipped, planes the record lacks or a record too small for
// its height draw nothing.
TEST_F(Tiles, OddOffScreenAndMissingPlanesStayInsideTheirBlocks) {
  Sprite odd = MakeSprite(5, 5, 1, std::vector<uint8_t>(25, 9));
  PutTile(0, 100, 10, odd);
  PutTileBottom(0, 100, 30, odd);
  int rows = 0;
  for (int y = 0; y < 40; ++y) rows += VideoPixel(100, y) == 9;
  EXPECT_EQ(rows, 4 + 2);
  FillScreen(200);
  PutTile(0, 1, 478, tile_);
  EXPECT_EQ(VideoPixel(0, 479), 4);  // row 1 (bytes 3 ... 8) from column -1
  EXPECT_EQ(VideoPixel(1, 479), 5);
  EXPECT_EQ(VideoPixel(639, 478), 200);  // the clipped left end does not wrap
  PutTileLeft(0, -1, 0, tile_);
  PutTileRight(0, 639, 100, tile_);
  PutTile(2, 300, 300, tile_);
  Sprite flat = MakeSprite(2, 8, 1, std::vector<uint8_t>(16, 4));  // 16 bytes, an 8-tile needs 64
  PutTile(0, 300, 300, flat);
  GrabTile(0, 300, 300, flat);
  EXPECT_EQ(VideoPixel(300, 300), 200);
  Sprite t{};
  GetTile(-3, 476, 6, t);
  FreeSprite(t);
}

}  // namespace
