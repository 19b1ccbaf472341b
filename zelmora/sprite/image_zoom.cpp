// Plane 0 drawn enlarged (opaque or with 0 transparent) and reduced on the screen.
// Each enlarged row is made once and stored into as many screen rows as it covers.
#include <algorithm>
#include <cstring>

#include "zelmora/core/graphstate.h"
#include "zelmora/core/screen_target.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/sprite/sprite_walks.h"

namespace zelmora::sprite {
namespace {

// One enlarged row of a target's width at most (16 bits), and room for the last
// 8-byte store of a block to run past its end.
uint8_t enlarged[65536 + 8];

}  // namespace

// On a cache line of its own: its loop's place in the lines does not move with the code around it.
[[gnu::aligned(64)]] const uint8_t* Enlarge(const uint8_t* src, uint16_t w, uint8_t zx, int32_t x, int32_t width,
                                            int32_t& first, uint32_t& count) {
  first = std::max<int32_t>(x, 0);
  const int64_t end = std::min<int64_t>(int64_t{x} + int64_t{w} * zx, std::min<int32_t>(width, 65535));
  count = 0;
  if (end <= first) return enlarged;
  count = static_cast<uint32_t>(end - first);
  const uint32_t skipped = static_cast<uint32_t>(first - x);  // enlarged pixels left of the target
  uint32_t k = skipped / zx, n = 0;
  if (const uint32_t cut = skipped % zx; cut != 0) {
    for (uint32_t rep = cut; rep < zx && n < count; ++rep) enlarged[n++] = src[k];
    ++k;
  }
  // Whole blocks, eight bytes a store; the next block overwrites what runs past.
  for (; n + zx <= count; ++k, n += zx) {
    const uint64_t word = src[k] * 0x0101010101010101ull;
    for (uint32_t rep = 0; rep < zx; rep += 8) std::memcpy(enlarged + n + rep, &word, 8);
  }
  while (n < count) enlarged[n++] = src[k];
  return enlarged;
}

namespace {

// The enlarged rows on the screen; the record keeps (x, y) and DrawColor is left as it was.
void Zoom(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite& sprite, uint16_t w, bool transparent) {
  sprite.x = x;
  sprite.y = y;
  WalkZoom(core::ScreenTarget{}, ScreenWidth, zx, zy, x, y, sprite, w, transparent);
  ScreenDirty = 1;
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

void PutImageZoomXY(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite* sprite) {
  if (!RecordFitsBlocks(*sprite)) return;
  Zoom(zx, zy, x, y, *sprite, sprite->width, false);
}

void PutImageZoom(uint8_t z, int16_t x, int16_t y, Sprite* sprite) { PutImageZoomXY(z, z, x, y, sprite); }

void PutSpriteZoomXY(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite* sprite) {
  if (!RecordFitsBlocks(*sprite)) return;
  Zoom(zx, zy, x, y, *sprite, static_cast<uint8_t>(sprite->width), true);
}

void PutImageShrink(uint8_t f, int16_t x, int16_t y, Sprite* sprite) {
  if (!RecordFitsBlocks(*sprite)) return;
  sprite->x = x;
  sprite->y = y;
  // f = 0 would divide by zero: nothing is drawn.
  if (f != 0) WalkShrink(zelmora::core::ScreenTarget{}, f, x, y, *sprite);
}
