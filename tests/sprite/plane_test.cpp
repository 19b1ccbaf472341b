// Planes as data: pixel access, clear, copy, mirror, flip, squeeze and the checksum.
#include <gtest/gtest.h>

#include <vector>

#include "sprite_check.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using spritecheck::Counting;
using spritecheck::MakeSprite;
using testsupport::StartGraphics;

// Planes lie one after another in the block, each width * height bytes, so plane 1 of a 3 x 2
// sprite starts at byte 6. Nothing is range-checked here: the plane must exist and the block must
// still be allocated.
std::vector<uint8_t> PlaneOf(const Sprite& s, int plane) {
  const uint8_t* p = s.pixels + plane * s.width * s.height;
  return std::vector<uint8_t>(p, p + s.width * s.height);
}

// The error messages are read back from the screen, so graphics must be running before each test
// body.
class Planes : public ::testing::Test {
 protected:
  void SetUp() override { StartGraphics(0x101); }
};

TEST_F(Planes, PlanePixelsLieAtTheirOffsetAndLeaveTheScreenAlone) {
  Sprite s = MakeSprite(5, 3, 2);
  DrawColor = 42;
  ScreenDirty = 0;
  PutPlanePixel(1, 4, 2, s);
  // (3 * 1 + 2) * 5 + 4 = 29, the last byte of the 30-byte block.
  EXPECT_EQ(s.pixels[(3 * 1 + 2) * 5 + 4], 42);
  EXPECT_EQ(GetPlanePixel(1, 4, 2, s), 42);
  EXPECT_EQ(GetSpritePixel(4, 5, s), 42);  // row 5 of the block is row 2 of plane 1
  DrawColor = 7;
  // The sprite-wide calls count rows through the whole block: with 3 rows per plane, row 3 is the
  // top row of plane 1.
  PutSpritePixel(0, 3, s);
  EXPECT_EQ(GetPlanePixel(1, 0, 0, s), 7);
  EXPECT_EQ(ScreenDirty, 0);
  // Outside the sprite: reads give 0, writes are skipped.
  const std::vector<uint8_t> before(s.pixels, s.pixels + 30);
  DrawColor = 99;
  // One value is out of range in each case. Some would still land inside the block if only the
  // final offset were checked: x = 5 in row 0 is byte 5, the start of row 1, and y = -1 in plane 1
  // is the last row of plane 0.
  for (auto [p, x, y] : {std::tuple{2, 0, 0}, {0, 5, 0}, {0, 0, 3}, {0, -1, 0}, {1, 0, -1}}) {
    PutPlanePixel(static_cast<uint8_t>(p), static_cast<int16_t>(x), static_cast<int16_t>(y), s);
    EXPECT_EQ(GetPlanePixel(static_cast<uint8_t>(p), static_cast<int16_t>(x), static_cast<int16_t>(y), s), 0);
  }
  PutSpritePixel(0, 6, s);
  PutSpritePixel(5, 0, s);
  EXPECT_EQ(GetSpritePixel(0, 6, s), 0);
  EXPECT_EQ(std::vector<uint8_t>(s.pixels, s.pixels + 30), before);
}

TEST_F(Planes, ClearPlaneFillsItAndDropsOnlyItsOwnTable) {
  Sprite s = MakeSprite(3, 2, 2, Counting(12));
  // The table describes plane 0 here, so clearing plane 1 must keep it and clearing plane 0 must
  // drop it.
  BuildHash(s);
  ClearPlane(1, 5, s);
  EXPECT_EQ(PlaneOf(s, 1), std::vector<uint8_t>(6, 5));
  EXPECT_EQ(PlaneOf(s, 0), Counting(6));
  EXPECT_NE(s.hashSize, 0);
  ClearPlane(0, 0, s);
  EXPECT_EQ(s.hashSize, 0);
}

TEST_F(Planes, CopyPlaneCopiesAndLeavesTheTable) {
  Sprite s = MakeSprite(3, 2, 2, Counting(12));
  BuildHash(s);
  // The destination comes first, then the source.
  CopyPlane(0, 1, s);  // plane 1 onto plane 0: the source keeps its bytes
  const std::vector<uint8_t> all = Counting(12);
  EXPECT_EQ(PlaneOf(s, 0), std::vector<uint8_t>(all.begin() + 6, all.end()));
  EXPECT_EQ(PlaneOf(s, 1), std::vector<uint8_t>(all.begin() + 6, all.end()));
  // Unlike ClearPlane, a copy onto the table's plane does not drop the table, so a nonzero
  // hashSize does not prove that the table matches the plane's present bytes.
  EXPECT_NE(s.hashSize, 0);
  Sprite three = MakeSprite(2, 2, 3, Counting(12));
  CopyPlane(2, 0, three);
  EXPECT_EQ(PlaneOf(three, 2), Counting(4));
  EXPECT_EQ(PlaneOf(three, 0), Counting(4));
  EXPECT_EQ(PlaneOf(three, 1), (std::vector<uint8_t>{5, 6, 7, 8}));
}

TEST_F(Planes, PlaneNumbersBeyondThePlanesShowTheirErrors) {
  struct Case { void (*call)(Sprite&); const char* message; };
  const Case cases[] = {{[](Sprite& s) { ClearPlane(1, 9, s); }, "Not enough planes..."},
                        {[](Sprite& s) { CopyPlane(1, 0, s); }, "Plane Number too big"},
                        {[](Sprite& s) { CopyPlane(0, 1, s); }, "Plane Number too big"}};
  for (const auto& c : cases) {
    Sprite s = MakeSprite(3, 2, 1, Counting(6));
    // The key is queued before the call because showing the error takes one; KeysWaiting at 0
    // afterwards proves it was consumed.
    pc::PushKey(' ', 0x39);
    c.call(s);
    EXPECT_EQ(spritecheck::ErrorMessageOnScreen(), c.message);
    EXPECT_EQ(pc::KeysWaiting(), 0);
    EXPECT_EQ(PlaneOf(s, 0), Counting(6));
    FreeSprite(s);
  }
}

TEST_F(Planes, MirrorAndFlipReverseRowsAndTwiceGiveThePlaneBack) {
  Sprite s = MakeSprite(3, 3, 2, Counting(18));
  MirrorPlane(1, s);
  EXPECT_EQ(PlaneOf(s, 1), (std::vector<uint8_t>{12, 11, 10, 15, 14, 13, 18, 17, 16}));
  MirrorPlane(1, s);
  const std::vector<uint8_t> all = Counting(18);
  EXPECT_EQ(PlaneOf(s, 1), std::vector<uint8_t>(all.begin() + 9, all.end()));
  // With an odd height the middle row stays where it is; the 4-row sprite below has none, so its
  // rows swap 0 with 3 and 1 with 2.
  FlipPlane(0, s);
  EXPECT_EQ(PlaneOf(s, 0), (std::vector<uint8_t>{7, 8, 9, 4, 5, 6, 1, 2, 3}));
  FlipPlane(0, s);
  EXPECT_EQ(PlaneOf(s, 0), std::vector<uint8_t>(Counting(9)));

  Sprite even = MakeSprite(2, 4, 1, Counting(8));
  FlipPlane(0, even);
  EXPECT_EQ(PlaneOf(even, 0), (std::vector<uint8_t>{7, 8, 5, 6, 3, 4, 1, 2}));
}

TEST_F(Planes, SqueezeHalvesEachRowAroundTheCentre) {
  struct Case { std::vector<uint8_t> row, squeezed; };
  // Pixels at even x are kept, (width + 1) / 2 of them, starting at column width / 4, and the rest
  // of the row becomes 0. Width 8 puts 4 pixels at column 2, width 5 puts 3 at column 1, and width
  // 1 is unchanged.
  const Case cases[] = {{{1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 1, 3, 5, 7, 0, 0}},
                        {{1, 2, 3, 4, 5}, {0, 1, 3, 5, 0}},
                        {{1, 2, 3}, {1, 3, 0}},
                        {{9}, {9}}};
  for (const auto& [row, squeezed] : cases) {
    Sprite s = MakeSprite(static_cast<uint16_t>(row.size()), 1, 1, row);
    SqueezePlane(0, s);
    EXPECT_EQ(PlaneOf(s, 0), squeezed) << row.size();
    FreeSprite(s);
  }
}

TEST_F(Planes, TheChecksumSumsEveryThirdByteLessItsMaskedIndex) {
  // 70 bytes carry the index past 63, so the mask matters: byte 66 has 2 subtracted and byte 69
  // has 5.
  Sprite s = MakeSprite(70, 1, 1, std::vector<uint8_t>(70, 100));
  // Bytes 0, 3, ... 69: 100 - (i & 63), each mod 256.
  uint16_t expected = 0;
  for (int i = 0; i < 70; i += 3) expected = static_cast<uint16_t>(expected + static_cast<uint8_t>(100 - (i & 63)));
  EXPECT_EQ(SpriteChecksum(s), expected);
  s.pixels[69] = 0;  // 0 - (69 & 63) = 0 - 5 wraps to 251
  // Byte 69 contributed 100 - 5 = 95 before and contributes 251 now.
  EXPECT_EQ(SpriteChecksum(s), static_cast<uint16_t>(expected - 95 + 251));
  s.pixels[68] = 1;  // not a summed byte
  EXPECT_EQ(SpriteChecksum(s), static_cast<uint16_t>(expected - 95 + 251));
  Sprite none{};
  EXPECT_EQ(SpriteChecksum(none), 0);
}

// Before graphics starts there is no TmpBuffer; the row edits work all the same.
TEST(PlanesOffScreen, RowEditsWorkBeforeGraphicsStarts) {
  // A plain TEST runs no SetUp, so graphics is not started here; the assertion stops the test if a
  // buffer exists, as the edits would then prove nothing about working without one.
  ASSERT_EQ(TmpBuffer, nullptr);
  Sprite s = MakeSprite(4, 2, 1, Counting(8));
  MirrorPlane(0, s);
  EXPECT_EQ(PlaneOf(s, 0), (std::vector<uint8_t>{4, 3, 2, 1, 8, 7, 6, 5}));
  FlipPlane(0, s);
  EXPECT_EQ(PlaneOf(s, 0), (std::vector<uint8_t>{8, 7, 6, 5, 4, 3, 2, 1}));
  // Each edit works on the result of the one before: row 8 7 6 5 keeps 8 and 6, placed from column
  // 4 / 4 = 1.
  SqueezePlane(0, s);
  EXPECT_EQ(PlaneOf(s, 0), (std::vector<uint8_t>{0, 8, 6, 0, 0, 4, 2, 0}));
  FreeSprite(s);
}

// Out of the contract: row edits of planes the sprite does not have do nothing.
TEST_F(Planes, RowEditsOfMissingPlanesLeaveTheBlock) {
  Sprite s = MakeSprite(4, 2, 1, Counting(8));
  MirrorPlane(1, s);
  FlipPlane(3, s);
  SqueezePlane(255, s);
  EXPECT_EQ(PlaneOf(s, 0), Counting(8));
}

}  // namespace
