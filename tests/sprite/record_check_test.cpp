// A record that claims more than its far-heap blocks hold is refused by every
// routine that would read or write those blocks: nothing drawn, captured or changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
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

// The check as first written: each block asked of the far heap at every call.
bool PlainFits(const Sprite& s) {
  const auto holds = [](const void* block, uint32_t bytes) {
    const uint32_t left = platform::FarBytesFrom(block);
    return left == 0 || bytes <= left;
  };
  const uint32_t pixels = s.pixels ? uint32_t{s.width} * s.height * s.planes : 0;
  return holds(s.pixels, pixels) && (s.hashSize == 0 || holds(s.hash, uint32_t{s.hashSize} * 2));
}

// Lookups answer as the plain check would, however the records' blocks, sizes and
// the heap change between them: records moved to other blocks or into them, sizes
// grown past their blocks and back, blocks moved, taken and released.
TEST_F(Records, LookupsAnswerAsThePlainCheckWhateverChangedSinceTheLast) {
  std::mt19937 random(14);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  static uint8_t own[2048];  // the caller's memory, taken on trust: room for any claim below
  std::memset(own, 0x5A, sizeof own);
  std::vector<uint8_t*> blocks;
  std::vector<uint32_t> sizes;
  for (uint32_t size : {64u, 200u, 400u, 1600u}) {
    blocks.push_back(static_cast<uint8_t*>(platform::FarAlloc(size)));
    std::memset(blocks.back(), 0x33 + int(blocks.size()), size);
    sizes.push_back(size);
  }
  const auto place = [&](int b) {  // a block's start or a place inside it, or the caller's memory
    if (b == int(blocks.size())) return own + pick(16);
    return blocks[b] + (pick(3) == 0 ? pick(int(sizes[b])) : 0);
  };
  Sprite records[4]{};
  for (Sprite& r : records) {
    r.pixels = place(pick(5));
    r.hash = place(pick(5));
    r.width = 4;
    r.height = 4;
    r.planes = 1;
  }
  int refused = 0, answered = 0;
  for (int step = 0; step < 4000; ++step) {
    Sprite& r = records[pick(4)];
    switch (pick(9)) {
      case 0: r.width = uint16_t(1 + pick(20)); break;
      case 1: r.height = uint8_t(1 + pick(20)); break;
      case 2: r.planes = uint8_t(pick(5)); break;
      case 3: r.hashSize = uint16_t(pick(3) == 0 ? 0 : pick(400)); break;
      case 4: r.pixels = place(pick(5)); break;
      case 5: r.hash = place(pick(5)); break;
      case 6: {  // a block moved to a new size; the records on it follow it
        const int b = pick(int(blocks.size()));
        const uint32_t size = uint32_t(16 + pick(1600));
        const auto offset = [&](const uint8_t* p) { return p >= blocks[b] && p < blocks[b] + sizes[b] ? uint32_t(p - blocks[b]) : ~0u; };
        uint32_t offsets[4][2];
        for (int i = 0; i < 4; ++i) offsets[i][0] = offset(records[i].pixels), offsets[i][1] = offset(records[i].hash);
        uint8_t* moved = static_cast<uint8_t*>(platform::FarRealloc(blocks[b], size));
        ASSERT_NE(moved, nullptr);
        if (size > sizes[b]) std::memset(moved + sizes[b], 0x44, size - sizes[b]);
        for (int i = 0; i < 4; ++i) {
          if (offsets[i][0] != ~0u) records[i].pixels = moved + std::min(offsets[i][0], size - 1);
          if (offsets[i][1] != ~0u) records[i].hash = moved + std::min(offsets[i][1], size - 1);
        }
        blocks[b] = moved;
        sizes[b] = size;
        break;
      }
      case 7: platform::FarFree(platform::FarAlloc(uint32_t(1 + pick(100)))); break;  // the heap changed, no block of ours
      default: r.shownRows = uint8_t(pick(256)); r.hashPlane = uint8_t(pick(256)); r.x = int16_t(pick(100)); break;
    }
    for (int look = 0; look < 3; ++look) {
      const Sprite& s = records[pick(4)];
      // Mostly inside the record, and just outside it.
      const uint8_t plane = uint8_t(pick(s.planes + 1));
      const int16_t x = int16_t(pick(s.width + 2) - 1), y = int16_t(pick(s.height + 2) - 1);
      const bool inside = s.pixels && plane < s.planes && x >= 0 && x < s.width && y >= 0 && y < s.height;
      const bool fits = PlainFits(s);
      const uint8_t expected = inside && fits ? s.pixels[uint32_t{s.width} * s.height * plane + uint32_t(y) * s.width + x] : 0;
      ASSERT_EQ(GetPlanePixel(plane, x, y, s), expected) << "step " << step;
      refused += inside && !fits;
      answered += inside && fits;
    }
  }
  EXPECT_GT(refused, 200);  // both answers were given often
  EXPECT_GT(answered, 200);
  for (uint8_t* block : blocks) platform::FarFree(block);
}

// A record found to fit is checked again once the heap changed: its block released
// and a shorter one taken where it was (as the C heap does with a block of the same
// size class) no longer holds what the record claims.
TEST_F(Records, ARecordThatFittedIsRefusedOnceItsPlaceHoldsAShorterBlock) {
  Sprite s = spritecheck::MakeSprite(8, 8, 1, std::vector<uint8_t>(64, 7));
  ASSERT_EQ(GetPlanePixel(0, 7, 7, s), 7);
  platform::FarFree(s.pixels);
  void* again = platform::FarAlloc(60);
  if (again != s.pixels) {
    platform::FarFree(again);
    GTEST_SKIP() << "the C heap put the shorter block elsewhere";
  }
  std::memset(again, 9, 60);
  EXPECT_EQ(GetPlanePixel(0, 0, 0, s), 0);
  s.width = 6;  // 6 x 8 bytes fit in 60
  EXPECT_EQ(GetPlanePixel(0, 0, 0, s), 9);
  platform::FarFree(again);
}

}  // namespace
