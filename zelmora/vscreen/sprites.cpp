// Sprites on the virtual screen: the sprite walks over the picture. Only the
// sprite zoom's edge rule is its own: the rows below an enlarged row repeat it,
// the picture's bytes behind its transparent pixels included.
#include <algorithm>
#include <cstring>

#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/sprite/sprite_walks.h"
#include "zelmora/vscreen/vscreen_internal.h"

namespace zelmora::vscreen {
namespace {

// The picture and the record's position: what every sprite routine starts with.
core::PictureTarget At(int16_t x, int16_t y, Sprite& sprite) {
  sprite.x = x;
  sprite.y = y;
  return Picture();
}

}  // namespace
}  // namespace zelmora::vscreen

using namespace zelmora::vscreen;
using zelmora::sprite::WalkRows;

void VsPutImage(uint8_t plane, int16_t x, int16_t y, Sprite* sprite) {
  if (zelmora::sprite::RecordFitsBlocks(*sprite)) WalkRows(At(x, y, *sprite), plane, x, y, *sprite, 0);
}

void VsPutImageSlant(uint8_t plane, int16_t x, int16_t y, Sprite* sprite) {
  if (!zelmora::sprite::RecordFitsBlocks(*sprite)) return;
  WalkRows(At(x, y, *sprite), plane, x, y, *sprite, 1);
}

void VsPutSprite(uint8_t plane, int16_t x, int16_t y, Sprite* sprite) {
  if (!zelmora::sprite::RecordFitsBlocks(*sprite)) return;
  const auto picture = At(x, y, *sprite);
  SelectHash(plane, sprite);
  zelmora::sprite::WalkRuns(picture, plane, x, y, *sprite, 0);
}

void VsPutImageZoomXY(uint8_t fx, uint8_t fy, int16_t x, int16_t y, Sprite* sprite) {
  if (!zelmora::sprite::RecordFitsBlocks(*sprite)) return;
  zelmora::sprite::WalkZoom(At(x, y, *sprite), VirtualWidth, fx, fy, x, y, *sprite, static_cast<uint8_t>(sprite->width),
                            false);
}

void VsPutSpriteZoomXY(uint8_t fx, uint8_t fy, int16_t x, int16_t y, Sprite* sprite) {
  if (!zelmora::sprite::RecordFitsBlocks(*sprite)) return;
  const auto picture = At(x, y, *sprite);
  const uint8_t w = static_cast<uint8_t>(sprite->width);
  zelmora::sprite::WalkZoom(picture, VirtualWidth, fx, fy, x, y, *sprite, w, true);
  if (VirtualScreen == nullptr || !zelmora::sprite::HasPlane(*sprite, 0)) return;
  // Each enlarged row, as it now stands in the picture, copied into the fy - 1 rows below it.
  const int32_t first = std::max<int32_t>(x, 0);
  const int32_t end = std::min<int32_t>(int32_t{x} + w * fx, VirtualWidth);
  for (int32_t i = 0; i < zelmora::sprite::DrawnRows(*sprite) && first < end; ++i) {
    const int32_t top = y + fy * i;
    if (top < 0 || top >= VirtualHeight) continue;
    const uint8_t* source = VirtualScreen + VirtualWidth * top + first;
    for (int32_t r = 1; r < fy; ++r) picture.Row(top + r).Copy(first, source, end - first);
  }
}

void VsPutImageShrink(uint8_t f, int16_t x, int16_t y, Sprite* sprite) {
  if (!zelmora::sprite::RecordFitsBlocks(*sprite)) return;
  // A factor of 0 reduces to nothing.
  if (f != 0) zelmora::sprite::WalkShrink(At(x, y, *sprite), f, x, y, *sprite);
}
