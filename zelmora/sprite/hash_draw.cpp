// Drawing a plane with transparency by walking its hash table: each opaque run is
// one span copy, transparent runs cost nothing.
#include <algorithm>

#include "zelmora/core/graphstate.h"
#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/sprite_internal.h"

namespace zelmora::sprite {
namespace {

// Row r of the plane starts at x - slant * r. The walk never leaves the table,
// the plane or the rows to be shown, whatever the table says.
void DrawRuns(uint8_t plane, int16_t x, int16_t y, Sprite& sprite, int32_t slant) {
  sprite.x = x;
  sprite.y = y;
  SelectHash(plane, sprite);
  if (HasPlane(sprite, plane) && sprite.hashSize != 0) {
    const uint8_t* src = PlaneStart(sprite, plane);
    const uint32_t planeBytes = PlaneBytes(sprite);
    const uint8_t rows = DrawnRows(sprite);
    uint32_t offset = 0, rowSum = 0;
    int32_t rowX = x, cx = x, cy = y;
    for (uint32_t p = 0; p < sprite.hashSize && cy - y < rows && offset < planeBytes; ++p) {
      const uint32_t length = std::min<uint32_t>(sprite.hash[2 * p], planeBytes - offset);
      if (sprite.hash[2 * p + 1] != 0) PutRow(cx, cy, src + offset, length);
      offset += length;
      cx += static_cast<int32_t>(length);
      rowSum += length;
      if (rowSum >= sprite.width) {
        ++cy;
        rowX -= slant;
        cx = rowX;
        rowSum = 0;
      }
    }
  }
  ScreenDirty = 1;
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

void PutSprite(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) {
  if (RecordFitsBlocks(sprite)) DrawRuns(plane, x, y, sprite, 0);
}

void PutSpriteSlant(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) {
  if (RecordFitsBlocks(sprite)) DrawRuns(plane, x, y, sprite, 1);
}
