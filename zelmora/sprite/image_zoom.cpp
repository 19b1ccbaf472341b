// Plane 0 drawn enlarged (opaque or with 0 transparent) and reduced. The enlarged
// rows go straight into the video window, one bank selection per row; only rows
// that cross a bank boundary take the per-pixel path.
#include <algorithm>
#include <cstring>

#include "zelmora/core/bank.h"
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/platform/platform.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/sprite_internal.h"

namespace zelmora::sprite {
namespace {

// One enlarged row of the screen's width at most (ScreenWidth is 16 bits), and room
// for the last 8-byte store of a block to run past its end.
uint8_t enlarged[65536 + 8];

// Source row of w pixels, each repeated zx times from column x on: the part that
// lies on the screen goes to `enlarged`, from column `first`. Returns its length.
uint32_t Enlarge(const uint8_t* src, uint16_t w, uint8_t zx, int32_t x, int32_t& first) {
  first = std::max<int32_t>(x, 0);
  const int64_t end = std::min<int64_t>(int64_t{x} + int64_t{w} * zx, ScreenWidth);
  if (end <= first) return 0;
  const uint32_t count = static_cast<uint32_t>(end - first);
  const uint32_t skipped = static_cast<uint32_t>(first - x);  // enlarged pixels left of the screen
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
  return count;
}

// The enlarged row on screen row sy. A row that crosses a bank boundary goes pixel
// by pixel through PutPixel; any other straight into the window, its bank selected once.
void WriteRow(uint32_t count, int32_t first, int32_t sy, bool transparent) {
  if (!core::RowVisible(sy)) return;
  if (BankSplit[sy] != 0) {
    for (uint32_t i = 0; i < count; ++i) {
      if (!transparent || enlarged[i] != 0) Plot(first + static_cast<int32_t>(i), sy, enlarged[i]);
    }
    return;
  }
  SelectWriteBank(0, static_cast<int16_t>(sy));
  uint8_t* dst = platform::WriteView() + core::PixelOffset(first, sy, ScreenWidth);
  if (!transparent) {
    std::memcpy(dst, enlarged, count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (enlarged[i] != 0) dst[i] = enlarged[i];
  }
}

// Plane 0 with every pixel a zx x zy block; rows of w pixels (the width or its low
// byte). Value 0 is the transparent value, so the enlarged row keeps it where it was.
void Zoom(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite& sprite, uint16_t w, bool transparent) {
  sprite.x = x;
  sprite.y = y;
  const uint8_t savedColor = DrawColor;
  if (HasPlane(sprite, 0) && zx != 0) {
    const uint8_t* row = sprite.pixels;
    int32_t sy = y;
    for (int32_t r = 0; r < DrawnRows(sprite); ++r, row += w) {
      int32_t first;
      const uint32_t count = Enlarge(row, w, zx, x, first);
      for (int32_t rep = 0; rep < zy; ++rep, ++sy) WriteRow(count, first, sy, transparent);
    }
  }
  DrawColor = savedColor;
  ScreenDirty = 1;
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

void PutImageZoomXY(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite& sprite) {
  if (!RecordFitsBlocks(sprite)) return;
  Zoom(zx, zy, x, y, sprite, sprite.width, false);
}

void PutImageZoom(uint8_t z, int16_t x, int16_t y, Sprite& sprite) { PutImageZoomXY(z, z, x, y, sprite); }

void PutSpriteZoomXY(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite& sprite) {
  if (!RecordFitsBlocks(sprite)) return;
  Zoom(zx, zy, x, y, sprite, static_cast<uint8_t>(sprite.width), true);
}

void PutImageShrink(uint8_t f, int16_t x, int16_t y, Sprite& sprite) {
  if (!RecordFitsBlocks(sprite)) return;
  sprite.x = x;
  sprite.y = y;
  // f = 0 would divide by zero: nothing is drawn.
  if (f == 0 || !HasPlane(sprite, 0)) return;
  const uint8_t w8 = static_cast<uint8_t>(sprite.width);
  const uint8_t columns = static_cast<uint8_t>(w8 / f);
  const uint8_t rows = static_cast<uint8_t>(sprite.height / f);
  uint8_t* view = platform::WriteView();
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t sy = y + i;
    if (!zelmora::core::RowVisible(sy)) continue;
    for (int32_t j = 0; j < columns; ++j) {
      const int32_t sx = x + j;
      if (sx < 0 || sx >= ScreenWidth) continue;
      view[zelmora::core::PixelOffset(sx, sy, ScreenWidth)] = sprite.pixels[f * i * w8 + f * j];
    }
  }
}
