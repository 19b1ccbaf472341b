// Capturing screen rectangles into sprites, opaque puts of whole rows, and the
// release of a sprite's blocks.
#include <cstring>

#include "zelmora/core/bank_internal.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/screen_target.h"
#include "zelmora/platform/platform.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/sprite/sprite_walks.h"
#include "zelmora/text/message.h"

namespace zelmora::sprite {
namespace {

// Inline in each routine, whose slant is then a constant of its walk.
[[gnu::always_inline]] inline void PutRows(uint8_t plane, int16_t x, int16_t y, Sprite& sprite, int32_t slant) {
  sprite.x = x;
  sprite.y = y;
  WalkRows(core::ScreenTarget{}, plane, x, y, sprite, slant);
  ScreenDirty = 1;
}

// height rows of width bytes from the screen at (x, y) into `plane`.
void CaptureRows(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) {
  if (!HasPlane(sprite, plane)) return;
  uint8_t* row = PlaneStart(sprite, plane);
  for (int32_t r = 0; r < sprite.height; ++r, row += sprite.width) core::ReadSpan(row, x, y + r, sprite.width, core::Empty::Dropped);
}

}  // namespace

bool NewOnePlane(Sprite& sprite, int16_t x, int16_t y, uint16_t w, uint8_t h) {
  // The size is taken whole: a 16-bit product would wrap to a small block that
  // the capture then overruns.
  auto* block = static_cast<uint8_t*>(platform::FarAlloc(uint32_t{w} * h));
  if (block == nullptr) {
    ShowError("No memory to buffer", ErrorFatal);
    return false;
  }
  // Bytes a capture does not reach (off the screen, outside a tile) read as 0, not
  // as what the block held before.
  std::memset(block, 0, uint32_t{w} * h);
  sprite.pixels = block;
  sprite.width = w;
  sprite.height = h;
  sprite.shownRows = h;
  sprite.planes = 1;
  sprite.hashPlane = 0;
  sprite.hashSize = 0;
  sprite.x = x;
  sprite.y = y;
  return true;
}

bool PlaneNumberFits(const Sprite& sprite, uint8_t plane) {
  if (plane < sprite.planes) return true;
  ShowError("Not enough planes...", ErrorWait);
  return false;
}

}  // namespace zelmora::sprite

using namespace zelmora::sprite;

void PutImage(uint8_t plane, int16_t x, int16_t y, Sprite* sprite) {
  if (RecordFitsBlocks(*sprite)) PutRows(plane, x, y, *sprite, 0);
}

void PutImageSlant(uint8_t plane, int16_t x, int16_t y, Sprite* sprite) {
  if (RecordFitsBlocks(*sprite)) PutRows(plane, x, y, *sprite, 1);
}

void GetImage(int16_t x, int16_t y, uint16_t w, uint8_t h, Sprite* sprite) {
  if (NewOnePlane(*sprite, x, y, w, h)) CaptureRows(0, x, y, *sprite);
}

void GrabImage(int16_t x, int16_t y, Sprite* sprite) {
  if (!RecordFitsBlocks(*sprite)) return;
  CaptureRows(0, x, y, *sprite);
  sprite->x = x;
  sprite->y = y;
  FreeHash(sprite);
}

void GrabPlane(uint8_t plane, int16_t x, int16_t y, Sprite* sprite) {
  if (!RecordFitsBlocks(*sprite) || !PlaneNumberFits(*sprite, plane)) return;
  CaptureRows(plane, x, y, *sprite);
  sprite->x = x;
  sprite->y = y;
  if (sprite->hashPlane == plane) FreeHash(sprite);
}

void FreeSprite(Sprite* sprite) {
  if (sprite->planes > 0) platform::FarFree(sprite->pixels);
  if (sprite->hashSize > 0) platform::FarFree(sprite->hash);
  sprite->planes = 0;
  sprite->hashPlane = 0;
  sprite->hashSize = 0;
}

void FreeHash(Sprite* sprite) {
  if (sprite->hashSize != 0) platform::FarFree(sprite->hash);
  sprite->hashSize = 0;
}
