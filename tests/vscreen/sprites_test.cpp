/*
 * Draws small sprites with known pixels into the picture and checks where each pixel lands for the
 * opaque, slanted, transparent, enlarged and reduced routines. Make fills the fixture's pixel
 * store and returns a sprite that points into it; Block reads a rectangle back for comparison, and
 * LitCount shows that nothing was drawn beside it. Since the store is shared, a test can punch
 * holes in a sprite after making it, but a second Make changes the pixels of the first sprite too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

class PictureSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartGraphics(0x101);
    InitVirtualScreen(0, 0);
    VsClear(0);
  }
  void TearDown() override { FreeVirtualScreen(); }

  // A w x h sprite of `planes` planes; pixel i of plane p = (p * 50 + i) % 200 + 1.
  Sprite Make(uint16_t w, uint8_t h, uint8_t planes = 1) {
    pixels_.resize(size_t{w} * h * planes);
    // Values run from 1 to 200 and start over, so no pixel is 0: none is transparent and LitCount
    // can count them. The index runs on across the planes.
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = static_cast<uint8_t>(i % 200 + 1);
    Sprite s{};
    s.width = w, s.height = h, s.shownRows = h, s.planes = planes, s.pixels = pixels_.data();
    return s;
  }
  // The picture's w x h block at (x, y), row after row.
  static std::vector<uint8_t> Block(int x, int y, int w, int h) {
    // Reads through VsGetPixel, so positions outside the picture come back as 0 and not as bytes
    // of a neighbouring row.
    std::vector<uint8_t> out;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) out.push_back(VsGetPixel(static_cast<int16_t>(x + c), static_cast<int16_t>(y + r)));
    return out;
  }
  static size_t LitCount() {
    size_t n = 0;
    for (uint32_t i = 0; i < VirtualBytes; ++i) n += VirtualScreen[i] != 0;
    return n;
  }
  // Owns the pixels that sprites from Make point to. Resizing may move them, so a sprite is good
  // only until the next Make.
  std::vector<uint8_t> pixels_;
};

TEST_F(PictureSprites, OpaqueRowsAreWholeEvenForOddWidthsAndCutAtTheEdge) {
  for (uint16_t w : {10, 5}) {
    VsClear(0);
    Sprite s = Make(w, 4);
    VsPutImage(0, 20, 30, s);
    // Drawing also records the position in the sprite.
    EXPECT_EQ(s.x, 20);
    EXPECT_EQ(s.y, 30);
    EXPECT_EQ(Block(20, 30, w, 4), pixels_) << w;
    EXPECT_EQ(LitCount(), w * 4u) << w;
  }
  VsClear(0);
  Sprite s = Make(10, 4);
  VsPutImage(0, 250, 0, s);
  // Six columns fit, 250 to 255, so the first row shows the values 1 to 6 and loses its last four.
  EXPECT_EQ(Block(250, 0, 6, 1), std::vector<uint8_t>(pixels_.begin(), pixels_.begin() + 6));
  EXPECT_EQ(VsGetPixel(0, 1), 0) << "rows do not run on into the next";
  EXPECT_EQ(LitCount(), 6u * 4);
}

TEST_F(PictureSprites, SlantedRowsStartOneColumnFurtherLeft) {
  Sprite s = Make(6, 4);
  VsPutImageSlant(0, 10, 0, s);
  for (int r = 0; r < 4; ++r) {
    // Row r starts at column 10 - r: the four rows begin at 10, 9, 8 and 7.
    EXPECT_EQ(Block(10 - r, r, 6, 1), std::vector<uint8_t>(pixels_.begin() + 6 * r, pixels_.begin() + 6 * r + 6)) << r;
  }
  EXPECT_EQ(LitCount(), 24u);
}

TEST_F(PictureSprites, TransparentPixelsKeepThePictureAndEveryRowIsComplete) {
  // 200 wide, 3 rows, two planes; plane 1 has a hole every 9 pixels.
  Sprite s = Make(200, 3, 2);
  // A plane is 200 * 3 = 600 pixels, so plane 1 starts at index 600.
  for (size_t i = 600; i < 1200; i += 9) pixels_[i] = 0;
  VsClear(77);
  VsPutSprite(1, 30, 40, s);
  EXPECT_EQ(s.hashPlane, 1);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 200; ++c) {
      const uint8_t p = pixels_[600 + r * 200 + c];
      // A hole must show the 77 the picture was cleared to; any other pixel shows its own value.
      ASSERT_EQ(VsGetPixel(static_cast<int16_t>(30 + c), static_cast<int16_t>(40 + r)), p ? p : 77) << c << "," << r;
    }
  }
  EXPECT_EQ(VsGetPixel(30, 43), 77);
}

TEST_F(PictureSprites, ZoomsRepeatEachPixelAsABlock) {
  Sprite s = Make(2, 2);
  VsPutImageZoomXY(2, 3, 0, 0, s);
  const uint8_t a = pixels_[0], b = pixels_[1], c = pixels_[2], d = pixels_[3];
  std::vector<uint8_t> expected;
  for (int r = 0; r < 6; ++r) {
    const bool top = r < 3;
    // With values 1 to 4 this is three rows of 1 1 2 2, then three of 3 3 4 4.
    for (uint8_t v : {top ? a : c, top ? a : c, top ? b : d, top ? b : d}) expected.push_back(v);
  }
  EXPECT_EQ(Block(0, 0, 4, 6), expected);
  EXPECT_EQ(LitCount(), 24u);
}

TEST_F(PictureSprites, ASpriteZoomRepeatsItsFirstRowBackgroundIncluded) {
  // Rows of the picture differ; the sprite's second pixel is transparent. The rows
  // below each enlarged row are copies of it, so they show the first row's background.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 256; ++x) VirtualScreen[x + 256 * y] = static_cast<uint8_t>(200 + y % 50);
  Sprite s = Make(2, 1);
  // Changes the sprite already made, since it points at this store.
  pixels_[1] = 0;
  VsPutSpriteZoomXY(1, 3, 10, 20, s);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(VsGetPixel(10, static_cast<int16_t>(20 + r)), pixels_[0]) << r;
    // Row 20 has background 220. Rows 21 and 22 show 220 as well, not their own 221 and 222,
    // because they are copied from the first enlarged row.
    EXPECT_EQ(VsGetPixel(11, static_cast<int16_t>(20 + r)), 220) << r;
  }
  // Row 23 is below the enlarged sprite and keeps its own background.
  EXPECT_EQ(VsGetPixel(11, 23), 223);
}

TEST_F(PictureSprites, AReductionTakesEveryFthPixelOfEveryFthRow) {
  Sprite s = Make(10, 9);
  s.shownRows = 1;  // the reduction counts the height, not the rows shown
  VsPutImageShrink(2, 5, 6, s);
  std::vector<uint8_t> expected;
  // 10 / 2 gives five columns and 9 / 2 rounds down to four rows, from sprite rows 0, 2, 4 and 6.
  // The pixel at i = 1, j = 1 is index 22, which holds 23.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 5; ++j) expected.push_back(pixels_[2 * i * 10 + 2 * j]);
  EXPECT_EQ(Block(5, 6, 5, 4), expected);
  EXPECT_EQ(LitCount(), 20u);
  VsClear(0);
  VsPutImageShrink(0, 5, 6, s);
  VsPutImageZoomXY(0, 2, 5, 6, s);
  EXPECT_EQ(LitCount(), 0u) << "a factor of 0 draws nothing";
}

TEST_F(PictureSprites, SpritesFarOutsideThePictureTouchNothing) {
  Sprite s = Make(100, 50);
  for (auto [x, y] : {std::pair{-200, -100}, std::pair{300, 10}, std::pair{10, 250}, std::pair{200, 180}}) {
    VsPutImage(0, static_cast<int16_t>(x), static_cast<int16_t>(y), s);
    VsPutImageSlant(0, static_cast<int16_t>(x), static_cast<int16_t>(y), s);
    VsPutSprite(0, static_cast<int16_t>(x), static_cast<int16_t>(y), s);
    VsPutImageZoomXY(3, 3, static_cast<int16_t>(x), static_cast<int16_t>(y), s);
    VsPutSpriteZoomXY(3, 3, static_cast<int16_t>(x), static_cast<int16_t>(y), s);
    VsPutImageShrink(1, static_cast<int16_t>(x), static_cast<int16_t>(y), s);
  }
  // Only the one place that overlaps the picture drew: its corner from (200, 180).
  EXPECT_EQ(VsGetPixel(200, 180), pixels_[0]);
  EXPECT_EQ(VsGetPixel(199, 179), 0);
}

}  // namespace
