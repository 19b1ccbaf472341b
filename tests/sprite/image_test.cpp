// Image blocks: captures, opaque puts, slant, zoom, shrink, smoothing, release,
// and the rows that cross a bank boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "sprite_check.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

namespace {

using spritecheck::Counting;
using spritecheck::MakeSprite;
using testsupport::FillScreen;
using testsupport::ScreenRect;
using testsupport::StartGraphics;
using testsupport::VideoPixel;

constexpr uint16_t kWindowCall = 0x4F05;

class Images : public spritecheck::OnBackground {};

TEST_F(Images, GetImageThenPutImageCopiesTheRectangleAndRecordsThePlace) {
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) pc::VideoMemory()[(10 + y) * 640 + 20 + x] = static_cast<uint8_t>(y * 7 + x);
  Sprite s{};
  s.hashSize = 3;  // whatever the record held before is overwritten
  GetImage(20, 10, 7, 5, s);
  EXPECT_EQ(s.width, 7);
  EXPECT_EQ(s.height, 5);
  EXPECT_EQ(s.shownRows, 5);
  EXPECT_EQ(s.planes, 1);
  EXPECT_EQ(s.hashSize, 0);
  EXPECT_EQ(s.hashPlane, 0);
  EXPECT_EQ(s.x, 20);
  EXPECT_EQ(s.y, 10);
  EXPECT_EQ(std::vector<uint8_t>(s.pixels, s.pixels + 35), Counting(35, 0));
  ScreenDirty = 0;
  PutImage(0, 300, 200, s);
  EXPECT_EQ(ScreenRect(300, 200, 7, 5), Counting(35, 0));
  EXPECT_EQ(ScreenDirty, 1);
  EXPECT_EQ(s.x, 300);
  EXPECT_EQ(s.y, 200);
  FreeSprite(s);
}

TEST_F(Images, PutImageDrawsOnlyTheShownRowsAndPlanesFollowTheFullHeight) {
  Sprite s = MakeSprite(4, 10, 2, Counting(80));
  s.shownRows = 3;
  PutImage(1, 50, 60, s);
  EXPECT_EQ(ScreenRect(50, 60, 4, 3), Counting(12, 41));
  EXPECT_EQ(ScreenRect(50, 63, 4, 1), std::vector<uint8_t>(4, 200));
}

TEST_F(Images, SlantedRowsMoveOnePixelLeftPerRow) {
  Sprite s = MakeSprite(3, 4, 1, Counting(12));
  PutImageSlant(0, 100, 50, s);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(ScreenRect(100 - r, 50 + r, 3, 1), Counting(3, static_cast<uint8_t>(1 + 3 * r))) << r;
    EXPECT_EQ(VideoPixel(103 - r, 50 + r), 200) << r;
  }
  EXPECT_EQ(s.x, 100);
}

TEST_F(Images, ZoomFillsBlocksAndZoomOneIsPutImage) {
  Sprite s = MakeSprite(2, 2, 1, {1, 2, 3, 4});
  PutImageZoom(3, 10, 20, s);
  const std::vector<uint8_t> expected = {1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2,
                                         3, 3, 3, 4, 4, 4, 3, 3, 3, 4, 4, 4, 3, 3, 3, 4, 4, 4};
  EXPECT_EQ(ScreenRect(10, 20, 6, 6), expected);
  EXPECT_EQ(ScreenRect(10, 26, 7, 1), std::vector<uint8_t>(7, 200));
  EXPECT_EQ(VideoPixel(16, 20), 200);

  PutImageZoomXY(1, 1, 40, 20, s);
  EXPECT_EQ(ScreenRect(40, 20, 2, 2), (std::vector<uint8_t>{1, 2, 3, 4}));
  PutImageZoomXY(2, 1, 60, 20, s);
  EXPECT_EQ(ScreenRect(60, 20, 4, 2), (std::vector<uint8_t>{1, 1, 2, 2, 3, 3, 4, 4}));
}

TEST_F(Images, SpriteZoomLeavesTheScreenUnderZeroPixels) {
  Sprite s = MakeSprite(2, 2, 1, {5, 0, 0, 6});
  PutSpriteZoomXY(2, 2, 10, 20, s);
  const std::vector<uint8_t> expected = {5, 5, 200, 200, 5, 5, 200, 200, 200, 200, 6, 6, 200, 200, 6, 6};
  EXPECT_EQ(ScreenRect(10, 20, 4, 4), expected);
}

TEST_F(Images, ZoomKeepsDrawColorAndSetsScreenDirty) {
  Sprite s = MakeSprite(2, 2, 1, {1, 2, 3, 4});
  DrawColor = 77;
  ScreenDirty = 0;
  PutImageZoom(2, 10, 101, s);  // its rows 102, 103 cross or follow the first boundary
  EXPECT_EQ(DrawColor, 77);
  EXPECT_EQ(ScreenDirty, 1);
}

// PutSpriteZoomXY and PutImageShrink read the width as its low byte: a 258-wide
// record is drawn as rows of 2 pixels taken one after another from the block.
TEST_F(Images, EightBitWidthRoutinesTakeTheWidthsLowByte) {
  Sprite s = MakeSprite(258, 2, 1, Counting(516));
  PutSpriteZoomXY(1, 1, 10, 10, s);
  EXPECT_EQ(ScreenRect(10, 10, 3, 2), (std::vector<uint8_t>{1, 2, 200, 3, 4, 200}));
  PutImageShrink(1, 20, 10, s);
  EXPECT_EQ(ScreenRect(20, 10, 3, 2), (std::vector<uint8_t>{1, 2, 200, 3, 4, 200}));
  PutImageZoomXY(1, 1, 0, 20, s);  // the full width
  EXPECT_EQ(ScreenRect(256, 20, 2, 1), (std::vector<uint8_t>{1, 2}));
}

// Row 102 of a 640-wide screen crosses from bank 0 into bank 1 at x = 256: the
// enlarged put takes the per-pixel path there and one selection per row elsewhere.
TEST_F(Images, ZoomTakesThePixelPathOnlyOnTheCrossingRow) {
  std::vector<uint8_t> px(100);
  std::iota(px.begin(), px.end(), 1);
  Sprite s = MakeSprite(100, 1, 1, px);
  PutImageZoomXY(1, 1, 200, 50, s);  // bank 0, no call
  pc::ResetCallCounts();
  PutImageZoomXY(1, 1, 200, 50, s);
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), 0u);
  PutImageZoomXY(1, 1, 200, 102, s);  // crossing: every PutPixel programs the window
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), 100u);
  EXPECT_EQ(ScreenRect(200, 102, 100, 1), px);
  pc::ResetCallCounts();
  PutImageZoomXY(1, 1, 200, 150, s);  // bank 1, already selected by the crossing row
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), 0u);
  PutImageZoomXY(1, 1, 200, 30, s);  // back to bank 0: one call for the row
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), 1u);
  EXPECT_EQ(ScreenRect(200, 150, 100, 1), px);
  EXPECT_EQ(ScreenRect(200, 30, 100, 1), px);
}

// Rows 100..105 of a 640-wide screen hold the crossing of row 102 (x = 256): a
// capture and a put across it keep every byte in order, on every card.
class ImagesOnCards : public ::testing::TestWithParam<testsupport::Card> {};
INSTANTIATE_TEST_SUITE_P(Cards, ImagesOnCards, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

TEST_P(ImagesOnCards, RectanglesAcrossABankBoundaryComeBackInOrder) {
  StartGraphics(0x101, testsupport::MachineWith(GetParam()));
  for (int y = 100; y < 106; ++y)
    for (int x = 240; x < 280; ++x) pc::VideoMemory()[y * 640 + x] = static_cast<uint8_t>(x * 3 + y);
  const std::vector<uint8_t> original = ScreenRect(240, 100, 40, 6);
  Sprite s{};
  GetImage(240, 100, 40, 6, s);
  EXPECT_EQ(std::vector<uint8_t>(s.pixels, s.pixels + 240), original);
  for (auto put : {+[](Sprite& r) { PutImage(0, 240, 100, r); }, +[](Sprite& r) { PutImageZoomXY(1, 1, 240, 100, r); },
                   +[](Sprite& r) { PutSprite(0, 240, 100, r); }}) {
    FillScreen(0);
    put(s);
    EXPECT_EQ(ScreenRect(240, 100, 40, 6), original);
  }
  FreeSprite(s);
}

TEST_F(Images, ShrinkTakesEveryFthPixelOfEveryFthRowWithoutABankCall) {
  Sprite s = MakeSprite(10, 7, 1, Counting(70));
  pc::ResetCallCounts();
  ScreenDirty = 0;
  PutImageShrink(2, 30, 40, s);
  std::vector<uint8_t> expected;
  for (int i : {0, 2, 4})
    for (int j : {0, 2, 4, 6, 8}) expected.push_back(static_cast<uint8_t>(1 + i * 10 + j));
  EXPECT_EQ(ScreenRect(30, 40, 5, 3), expected);
  EXPECT_EQ(ScreenRect(35, 40, 1, 3), std::vector<uint8_t>(3, 200));
  EXPECT_EQ(ScreenRect(30, 43, 5, 1), std::vector<uint8_t>(5, 200));
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), 0u);
  EXPECT_EQ(ScreenDirty, 0);
  PutImageShrink(0, 30, 40, s);  // no factor: nothing drawn
  EXPECT_EQ(ScreenRect(30, 40, 5, 3), expected);
}

// The shrink writes into whatever bank the write window shows: below row 102 on
// bank 0 the picture lands at the offset of row y mod 64 KB.
TEST_F(Images, ShrinkWritesTheCurrentBankAtTheWrappedOffset) {
  Sprite s = MakeSprite(2, 1, 1, {9, 9});
  SelectWriteBank(0, 0);
  PutImageShrink(1, 0, 110, s);  // offset 110 * 640 - 65536 = 4864 of bank 0
  EXPECT_EQ(pc::VideoMemory()[4864], 9);
  EXPECT_EQ(VideoPixel(0, 110), 200);
}

// A 5 x 5 sprite of colour 1 with an isolated pixel of colour 2 in its middle.
Sprite IsolatedPixel() {
  std::vector<uint8_t> px(25, 1);
  px[12] = 2;
  return MakeSprite(5, 5, 1, px);
}

TEST_F(Images, SmoothKeepsAnIsolatedPixelOnlyInModeZero) {
  struct Case { uint8_t mode; uint8_t centre; };
  for (auto [mode, centre] : {Case{0, 2}, Case{1, 1}, Case{2, 1}}) {
    FillScreen(200);
    SmoothMode = mode;
    Sprite s = IsolatedPixel();
    DrawColor = 55;
    PutImageSmooth(100, 50, s);
    EXPECT_EQ(ScreenRect(104, 54, 2, 2), std::vector<uint8_t>(4, centre)) << int(mode);
    EXPECT_EQ(ScreenRect(100, 50, 10, 1), std::vector<uint8_t>(10, 1)) << int(mode);
    EXPECT_EQ(VideoPixel(110, 50), 200) << int(mode);
    EXPECT_EQ(DrawColor, 55);
    EXPECT_EQ(s.x, 100);
    FreeSprite(s);
  }
}

// The passes smooth the picture that was doubled, plane 0, whatever plane the
// record's table describes: a uniform plane 1 would have let pass A eat the pixel.
TEST_F(Images, SmoothReadsPlaneZeroWhateverTheCurrentPlane) {
  SmoothMode = 0;
  std::vector<uint8_t> px(50, 1);
  px[12] = 2;
  Sprite s = MakeSprite(5, 5, 2, px);
  s.hashPlane = 1;
  PutImageSmooth(100, 50, s);
  EXPECT_EQ(ScreenRect(104, 54, 2, 2), std::vector<uint8_t>(4, 2));
}

TEST_F(Images, SmoothOfANarrowSpriteIsTheDoubledImage) {
  for (uint16_t w : {1, 2}) {
    for (uint8_t mode : {0, 1, 2}) {
      FillScreen(200);
      SmoothMode = mode;
      Sprite s = MakeSprite(w, 3, 1, {1, 2, 3, 4, 5, 6});
      PutImageSmooth(10, 10, s);
      std::vector<uint8_t> doubled;
      for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 2 * w; ++c) doubled.push_back(s.pixels[(r / 2) * w + c / 2]);
      EXPECT_EQ(ScreenRect(10, 10, 2 * w, 6), doubled) << w << " " << int(mode);
      FreeSprite(s);
    }
  }
}

// A diagonal step: pass A fills the inner corners between a pixel and its lower
// left and lower right neighbours of the same colour.
TEST_F(Images, SmoothFillsTheInnerCornersOfADiagonalStep) {
  SmoothMode = 1;
  Sprite s = MakeSprite(3, 2, 1, {0, 7, 0, 7, 0, 7});
  PutImageSmooth(0, 0, s);
  const std::vector<uint8_t> expected = {0, 0, 7, 7, 0, 0,
                                         0, 7, 7, 7, 7, 0,
                                         7, 7, 7, 7, 7, 7,
                                         7, 7, 0, 0, 7, 7};
  EXPECT_EQ(ScreenRect(0, 0, 6, 4), expected);
}

// A new capture holds 0 where its rectangle leaves the screen, never what a freed
// block left in the heap; the block is dirtied and freed first to make that visible.
TEST_F(Images, ANewCaptureHoldsZeroWhereItsRectangleLeavesTheScreen) {
  struct Case { int16_t x, y; uint16_t w; uint8_t h; };
  for (auto [x, y, w, h] : {Case{-5, 10, 30, 30}, Case{630, 10, 30, 30}, Case{10, 470, 30, 30},
                            Case{10, -8, 30, 30}, Case{-40, -40, 30, 30}}) {
    auto* stale = static_cast<uint8_t*>(platform::FarAlloc(uint32_t{w} * h));
    std::fill_n(stale, uint32_t{w} * h, uint8_t{0xEE});
    platform::FarFree(stale);
    Sprite s{};
    GetImage(x, y, w, h, s);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        const bool onScreen = x + c >= 0 && x + c < 640 && y + r >= 0 && y + r < 480;
        ASSERT_EQ(s.pixels[r * w + c], onScreen ? 200 : 0) << x << "," << y << " at " << c << "," << r;
      }
    FreeSprite(s);
  }
  Sprite t{};
  GetTile(-3, 10, 6, t);  // a tile's corners lie outside its diamond
  EXPECT_EQ(t.pixels[0], 0);
  EXPECT_EQ(t.pixels[5], 0);
  FreeSprite(t);
}

TEST_F(Images, GrabImageRecapturesAndDropsTheHashTable) {
  Sprite s = MakeSprite(3, 2, 1, {1, 1, 1, 1, 1, 1});
  BuildHash(s);
  ASSERT_NE(s.hashSize, 0);
  for (int i = 0; i < 3; ++i) pc::VideoMemory()[5 * 640 + 7 + i] = static_cast<uint8_t>(30 + i);
  GrabImage(7, 5, s);
  EXPECT_EQ(std::vector<uint8_t>(s.pixels, s.pixels + 6), (std::vector<uint8_t>{30, 31, 32, 200, 200, 200}));
  EXPECT_EQ(s.hashSize, 0);
  EXPECT_EQ(s.x, 7);
  EXPECT_EQ(s.y, 5);
}

TEST_F(Images, GrabPlaneWritesItsPlaneAndDropsOnlyAMatchingTable) {
  Sprite s = MakeSprite(2, 1, 3, {1, 1, 2, 2, 3, 3});
  s.hashPlane = 2;
  BuildHash(s);
  GrabPlane(1, 0, 0, s);
  EXPECT_EQ(std::vector<uint8_t>(s.pixels, s.pixels + 6), (std::vector<uint8_t>{1, 1, 200, 200, 3, 3}));
  EXPECT_NE(s.hashSize, 0);
  GrabPlane(2, 0, 0, s);
  EXPECT_EQ(s.hashSize, 0);
}

TEST_F(Images, GrabPlaneBeyondThePlanesShowsTheErrorAndCapturesNothing) {
  Sprite s = MakeSprite(2, 1, 2, {1, 2, 3, 4});
  s.x = 5;
  pc::PushKey(' ', 0x39);
  GrabPlane(2, 0, 0, s);
  EXPECT_EQ(spritecheck::ErrorMessageOnScreen(), "Not enough planes...");
  EXPECT_EQ(pc::KeysWaiting(), 0);
  EXPECT_EQ(std::vector<uint8_t>(s.pixels, s.pixels + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(s.x, 5);
}

TEST_F(Images, FreeSpriteGivesBothBlocksBackAndFreeHashOnlyTheTable) {
  const uint32_t before = platform::FarCoreLeft();
  Sprite s = MakeSprite(8, 8, 2, std::vector<uint8_t>(128, 3));
  s.hashPlane = 1;
  BuildHash(s);
  FreeHash(s);
  EXPECT_EQ(s.hashSize, 0);
  EXPECT_EQ(s.planes, 2);
  BuildHash(s);
  FreeSprite(s);
  EXPECT_EQ(platform::FarCoreLeft(), before);
  EXPECT_EQ(s.planes, 0);
  EXPECT_EQ(s.hashSize, 0);
  EXPECT_EQ(s.hashPlane, 0);

  Sprite empty{};
  empty.hashPlane = 4;
  empty.x = 3;
  FreeSprite(empty);
  EXPECT_EQ(empty.hashPlane, 0);
  EXPECT_EQ(empty.x, 3);
  EXPECT_EQ(platform::FarCoreLeft(), before);
}

TEST_F(Images, GetImageTwiceWithoutFreeKeepsTheFirstBlockTaken) {
  const uint32_t before = platform::FarCoreLeft();
  Sprite s{};
  GetImage(0, 0, 10, 10, s);
  GetImage(0, 0, 10, 10, s);
  FreeSprite(s);
  EXPECT_LT(platform::FarCoreLeft(), before);
}

// 0 x h, w x 0 and a block past 65,535 bytes are refused; 300 x 255 must not wrap
// to a block of 10,964 bytes that the capture would then overrun.
TEST(ImageRefusals, GetImageOfNoOrTooManyBytesIsFatal) {
  struct Case { uint16_t w; uint8_t h; };
  for (auto [w, h] : {Case{0, 10}, Case{10, 0}, Case{300, 255}}) {
    EXPECT_EXIT(
        {
          StartGraphics(0x101);
          spritecheck::ReportAndCloseErrorWindow();
          Sprite s{};
          GetImage(0, 0, w, h, s);
        },
        ::testing::ExitedWithCode(2), "<<message No memory to buffer>>")
        << w << "x" << int(h);
  }
}

// Out of the contract: rectangles partly off the screen are clipped, planes the
// record does not have are not drawn, and nothing outside the blocks is read.
TEST_F(Images, PutsAndCapturesOffTheScreenAreClipped) {
  Sprite s = MakeSprite(4, 2, 1, Counting(8));
  PutImage(0, -2, 0, s);
  EXPECT_EQ(ScreenRect(0, 0, 3, 2), (std::vector<uint8_t>{3, 4, 200, 7, 8, 200}));
  PutImage(0, 638, 478, s);
  EXPECT_EQ(ScreenRect(638, 478, 2, 2), (std::vector<uint8_t>{1, 2, 5, 6}));
  EXPECT_EQ(VideoPixel(0, 479), 200);  // the clipped part does not wrap onto the next row
  PutImageZoom(4, 630, -3, s);
  EXPECT_EQ(ScreenRect(630, 0, 10, 1), (std::vector<uint8_t>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3}));
  PutImageZoom(3, -4, 10, s);  // cut inside a block at the left edge
  EXPECT_EQ(ScreenRect(0, 10, 9, 1), (std::vector<uint8_t>{2, 2, 3, 3, 3, 4, 4, 4, 200}));
  Sprite holes = MakeSprite(4, 1, 1, {0, 5, 6, 0});
  PutSpriteZoomXY(2, 1, -3, 20, holes);
  EXPECT_EQ(ScreenRect(0, 20, 6, 1), (std::vector<uint8_t>{5, 6, 6, 200, 200, 200}));
  PutImageSlant(0, 1, 300, s);
  EXPECT_EQ(ScreenRect(0, 301, 3, 1), (std::vector<uint8_t>{5, 6, 7}));
  PutSpriteZoomXY(3, 3, -32768, 32767, s);
  PutImageSmooth(-5, 470, s);
  PutImageShrink(1, 639, 479, s);
  EXPECT_EQ(VideoPixel(639, 479), 1);

  FillScreen(200);
  PutImage(1, 10, 10, s);
  PutImageSlant(7, 10, 10, s);
  EXPECT_EQ(ScreenRect(0, 0, 40, 20), std::vector<uint8_t>(800, 200));

  for (int i = 0; i < 8; ++i) s.pixels[i] = 9;
  GrabImage(637, 479, s);  // into a block of its own: the bytes off the screen keep their old value
  EXPECT_EQ(std::vector<uint8_t>(s.pixels, s.pixels + 8), (std::vector<uint8_t>{200, 200, 200, 9, 9, 9, 9, 9}));
  s.shownRows = 200;  // more rows than the plane has: only its 2 rows are drawn
  PutImage(0, 100, 100, s);
  PutImageZoom(2, 100, 200, s);
  EXPECT_EQ(VideoPixel(100, 102), 200);
  EXPECT_EQ(VideoPixel(100, 204), 200);
}

}  // namespace
