// Planes as data: bytes read and written, planes cleared, copied, mirrored,
// flipped, squeezed and summed. Coordinates and planes outside the sprite are
// skipped (reads give 0), so no byte outside the pixel block is touched.
#include <algorithm>
#include <cstring>

#include "zelmora/core/graphstate.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/plane.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/text/message.h"

namespace zelmora::sprite {
namespace {

// Whether (x, y) of `plane` is a byte of the sprite.
bool InPlane(const Sprite& sprite, uint8_t plane, int16_t x, int16_t y) {
  // A negative coordinate, seen unsigned, is past any width or height.
  return HasPlane(sprite, plane) && static_cast<uint32_t>(x) < sprite.width && static_cast<uint32_t>(y) < sprite.height;
}
// That byte, for a place InPlane allows.
uint8_t* PlaneAt(const Sprite& sprite, uint8_t plane, int16_t x, int16_t y) {
  return PlaneStart(sprite, plane) + uint32_t(y) * sprite.width + uint32_t(x);
}

// The byte of `plane` at (x, y), or null when it lies outside the sprite.
uint8_t* PlaneByte(const Sprite& sprite, uint8_t plane, int16_t x, int16_t y) {
  return InPlane(sprite, plane, x, y) && RecordFitsBlocks(sprite) ? PlaneAt(sprite, plane, x, y) : nullptr;
}

// GetPlanePixel of a record not known to fit, out of line: the lookup of one that
// is needs no stack frame.
[[gnu::noinline]] uint8_t CheckedPlanePixel(uint8_t plane, int16_t x, int16_t y, const Sprite& sprite) {
  return CheckedFits(sprite) ? *PlaneAt(sprite, plane, x, y) : 0;
}

// The byte at y * width + x of the whole block, or null outside it.
uint8_t* BlockByte(const Sprite& sprite, int16_t x, int16_t y) {
  if (x < 0 || x >= sprite.width || y < 0 || !RecordFitsBlocks(sprite)) return nullptr;
  const uint32_t offset = uint32_t(y) * sprite.width + uint32_t(x);
  return offset < BlockBytes(sprite) ? sprite.pixels + offset : nullptr;
}

// The row edits hold a row in the work buffer; rows longer than it are not
// supported: nothing is done.
bool CanHoldRows(const Sprite& sprite, uint8_t plane) {
  return HasPlane(sprite, plane) && RecordFitsBlocks(sprite) && sprite.width <= TmpBufferSize;
}

// Calls edit(row, hold) for every row of `plane`, `hold` being the work buffer.
template <typename Edit>
void EditRows(uint8_t plane, Sprite& sprite, Edit edit) {
  if (!CanHoldRows(sprite, plane)) return;
  uint8_t* row = PlaneStart(sprite, plane);
  for (int32_t r = 0; r < sprite.height; ++r, row += sprite.width) edit(row, WorkBuffer());
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

void PutPlanePixel(uint8_t plane, int16_t x, int16_t y, Sprite* sprite) {
  if (uint8_t* byte = PlaneByte(*sprite, plane, x, y)) *byte = DrawColor;
}

uint8_t GetPlanePixel(uint8_t plane, int16_t x, int16_t y, const Sprite* sprite) {
  if (!InPlane(*sprite, plane, x, y)) return 0;
  if (!KnownToFit(*sprite)) [[unlikely]] return CheckedPlanePixel(plane, x, y, *sprite);
  return *PlaneAt(*sprite, plane, x, y);
}

uint8_t GetSpritePixel(int16_t x, int16_t y, const Sprite* sprite) {
  const uint8_t* byte = BlockByte(*sprite, x, y);
  return byte != nullptr ? *byte : 0;
}

void PutSpritePixel(int16_t x, int16_t y, Sprite* sprite) {
  if (uint8_t* byte = BlockByte(*sprite, x, y)) *byte = DrawColor;
}

void ClearPlane(uint8_t plane, uint8_t value, Sprite* sprite) {
  if (!RecordFitsBlocks(*sprite) || !PlaneNumberFits(*sprite, plane)) return;
  if (HasPlane(*sprite, plane)) std::memset(PlaneStart(*sprite, plane), value, PlaneBytes(*sprite));
  if (plane == sprite->hashPlane) FreeHash(sprite);
}

void CopyPlane(uint8_t to, uint8_t from, Sprite* sprite) {
  if (!RecordFitsBlocks(*sprite)) return;
  if (from >= sprite->planes || to >= sprite->planes) {
    ShowError("Plane Number too big", ErrorWait);
    return;
  }
  if (sprite->pixels != nullptr) std::memmove(PlaneStart(*sprite, to), PlaneStart(*sprite, from), PlaneBytes(*sprite));
}

void MirrorPlane(uint8_t plane, Sprite* sprite) {
  const uint16_t w = sprite->width;
  EditRows(plane, *sprite, [w](uint8_t* row, uint8_t* hold) {
    std::reverse_copy(row, row + w, hold);
    std::memcpy(row, hold, w);
  });
}

void FlipPlane(uint8_t plane, Sprite* sprite) {
  if (!CanHoldRows(*sprite, plane)) return;
  const uint16_t w = sprite->width;
  uint8_t* start = PlaneStart(*sprite, plane);
  uint8_t* hold = WorkBuffer();
  for (int32_t i = 0; i < sprite->height / 2; ++i) {
    uint8_t* top = start + uint32_t(i) * w;
    uint8_t* bottom = start + uint32_t(sprite->height - 1 - i) * w;
    std::memcpy(hold, top, w);
    std::memcpy(top, bottom, w);
    std::memcpy(bottom, hold, w);
  }
}

void SqueezePlane(uint8_t plane, Sprite* sprite) {
  const uint16_t w = sprite->width;
  EditRows(plane, *sprite, [w](uint8_t* row, uint8_t* hold) {
    std::memcpy(hold, row, w);
    std::memset(row, 0, w);
    for (uint32_t c = 0, to = w / 4; c < w; c += 2, ++to) row[to] = hold[c];
  });
}

uint16_t SpriteChecksum(const Sprite* sprite) {
  if (!RecordFitsBlocks(*sprite)) return 0;
  const uint32_t count = BlockBytes(*sprite);
  uint16_t sum = 0;
  for (uint32_t i = 0; i < count; i += 3) {
    sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(sprite->pixels[i] - (i & ChecksumMask)));
  }
  return sum;
}
