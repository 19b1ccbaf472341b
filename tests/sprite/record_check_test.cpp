// A record that claims more than its far-heap blocks hold is refused by every
// routine that would read or write those blocks: nothing drawn, captured or changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sprite_check.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::ScreenRect;

class Records : public spritecheck::OnBackground {};

struct Routine {
  const char* name;
  std::function<void(Sprite&)> call;
};

Sprite fine{};  // a record that holds what it claims, for the routines that take two

const std::vector<Routine>& Routines() {
  static const std::vector<Routine> routines = {
      {"PutImage", [](Sprite& s) { PutImage(0, 10, 10, s); }},
      {"PutImageSlant", [](Sprite& s) { PutImageSlant(0, 30, 10, s); }},
      {"PutSprite", [](Sprite& s) { PutSprite(0, 10, 10, s); }},
      {"PutSpriteSlant", [](Sprite& s) { PutSpriteSlant(0, 30, 10, s); }},
      {"PutImageZoomXY", [](Sprite& s) { PutImageZoomXY(2, 3, 10, 10, s); }},
      {"PutSpriteZoomXY", [](Sprite& s) { PutSpriteZoomXY(2, 2, 10, 10, s); }},
      {"PutImageShrink", [](Sprite& s) { PutImageShrink(1, 10, 10, s); }},
      {"PutImageSmooth", [](Sprite& s) { PutImageSmooth(10, 10, s); }},
      {"PutTile", [](Sprite& s) { PutTile(0, 20, 10, s); }},
      {"PutTileTop", [](Sprite& s) { PutTileTop(0, 20, 10, s); }},
      {"PutTileBottom", [](Sprite& s) { PutTileBottom(0, 20, 10, s); }},
      {"PutTileLeft", [](Sprite& s) { PutTileLeft(0, 20, 10, s); }},
      {"PutTileRight", [](Sprite& s) { PutTileRight(0, 20, 10, s); }},
      {"GrabImage", [](Sprite& s) { GrabImage(10, 10, s); }},
      {"GrabPlane", [](Sprite& s) { GrabPlane(0, 10, 10, s); }},
      {"GrabTile", [](Sprite& s) { GrabTile(0, 20, 10, s); }},
      {"ClearPlane", [](Sprite& s) { ClearPlane(0, 9, s); }},
      {"CopyPlane", [](Sprite& s) { CopyPlane(0, 0, s); }},
      {"MirrorPlane", [](Sprite& s) { MirrorPlane(0, s); }},
      {"FlipPlane", [](Sprite& s) { FlipPlane(0, s); }},
      {"SqueezePlane", [](Sprite& s) { SqueezePlane(0, s); }},
      {"PutPlanePixel", [](Sprite& s) { PutPlanePixel(0, 7, 7, s); }},
      {"PutSpritePixel", [](Sprite& s) { PutSpritePixel(7, 7, s); }},
      {"BuildHash", [](Sprite& s) { EXPECT_EQ(BuildHash(s), 0); }},
      {"SelectHash", [](Sprite& s) { SelectHash(0, s); }},
      {"Reads", [](Sprite& s) {
         EXPECT_EQ(GetPlanePixel(0, 7, 7, s), 0);
         EXPECT_EQ(GetSpritePixel(7, 7, s), 0);
         EXPECT_EQ(SpriteChecksum(s), 0);
       }},
      {"EraseSprite", [](Sprite& s) { EraseSprite(10, 10, s, fine); }},
      {"EraseSpriteSaved", [](Sprite& s) { EraseSprite(10, 10, fine, s); }},
      {"ComposeSprite", [](Sprite& s) {
         std::vector<uint8_t> out(64, 1), back(64, 2);
         ComposeSprite(out.data(), back.data(), s);
         EXPECT_EQ(out, std::vector<uint8_t>(64, 1));
       }},
      {"MoveSprite", [](Sprite& s) {
         for (uint8_t command : {SpriteRestore, SpriteRight, SpriteSink, uint8_t{7}})
           EXPECT_EQ(MoveSprite(command, s, fine), command);
       }},
      {"MoveSpriteBackground", [](Sprite& s) { EXPECT_EQ(MoveSprite(SpriteRestore, fine, s), SpriteRestore); }},
      {"AnimateSprite", [](Sprite& s) { EXPECT_EQ(AnimateSprite(SpriteUp, s, fine), SpriteUp); }},
      {"InitSprite", [](Sprite& s) {
         Sprite background{};
         InitSprite(10, 10, s, background);
         EXPECT_EQ(background.pixels, nullptr);
       }},
      {"ReMakeSprite", [](Sprite& s) {
         ReMakeSprite(1, 10, 10, 4, 4, s);
         EXPECT_EQ(s.width, 8);
       }},
      {"ResizeSprite", [](Sprite& s) {
         ResizeSprite(4, 4, s, fine);
         EXPECT_EQ(s.width, 8);
         EXPECT_EQ(fine.width, 8);
       }},
      {"PutImageFilter2x", [](Sprite& s) { PutImageFilter2x(0, 10, 10, s); }},
      {"PaltransSprite", [](Sprite& s) {
         const std::vector<uint8_t> black(768, 0);  // every colour would become black
         MakePaltrans(black.data());
         PaltransSprite(s);
       }},
      {"VirtualScreen", [](Sprite& s) {
         InitVirtualScreen(0, 0);
         VsClear(1);
         VsPutImage(0, 10, 10, s);
         VsPutImageSlant(0, 10, 10, s);
         VsPutSprite(0, 10, 10, s);
         VsPutImageZoomXY(2, 2, 10, 10, s);
         VsPutSpriteZoomXY(2, 2, 10, 10, s);
         VsPutImageShrink(1, 10, 10, s);
         for (int i = 0; i < 256 * 200; ++i) ASSERT_EQ(VirtualScreen[i], 1) << i;
         FreeVirtualScreen();
       }},
      {"CopyBackward", [](Sprite& s) { CopyBackward(s.pixels, s.pixels + 1, 63); }},
      {"SaveSprite", [](Sprite& s) {
         pc::PushKey(' ', 0x39);
         EXPECT_EQ(SaveSprite(s, (::testing::TempDir() + "zelmora_overclaim.spr").c_str()), -1);
       }},
  };
  return routines;
}

// An 8 x 8 one-plane record (a run table of 8 pairs) on blocks cut short.
struct Overclaim {
  const char* name;
  uint32_t pixelBytes;
  uint32_t hashBytes;
};

TEST_F(Records, ARecordClaimingMoreThanItsBlocksIsRefusedByEveryRoutine) {
  fine = spritecheck::MakeSprite(8, 8, 1, std::vector<uint8_t>(64, 5));
  for (const Overclaim& o : {Overclaim{"ShortPixelBlock", 16, 16}, Overclaim{"ShortHashTable", 64, 4}}) {
    for (const Routine& r : Routines()) {
      Sprite s = spritecheck::MakeSprite(8, 8, 1, std::vector<uint8_t>(64, 7));
      BuildHash(s);
      ASSERT_EQ(s.hashSize, 8);
      s.pixels = static_cast<uint8_t*>(platform::FarRealloc(s.pixels, o.pixelBytes));
      s.hash = static_cast<uint8_t*>(platform::FarRealloc(s.hash, o.hashBytes));
      s.x = 3;
      s.y = 4;
      const std::vector<uint8_t> pixels(s.pixels, s.pixels + o.pixelBytes);
      const std::vector<uint8_t> screen = ScreenRect(0, 0, 80, 60);
      r.call(s);
      EXPECT_EQ(ScreenRect(0, 0, 80, 60), screen) << o.name << " " << r.name;
      EXPECT_EQ(std::vector<uint8_t>(s.pixels, s.pixels + o.pixelBytes), pixels) << o.name << " " << r.name;
      EXPECT_EQ(s.x, 3) << o.name << " " << r.name;
      EXPECT_EQ(s.y, 4) << o.name << " " << r.name;
      EXPECT_EQ(s.hashSize, 8) << o.name << " " << r.name;
      FreeSprite(s);
    }
  }
  FreeSprite(fine);
}

}  // namespace
