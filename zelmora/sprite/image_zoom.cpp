// Plane 0 drawn enlarged (opaque or with 0 transparent) and reduced. The enlarged
// rows go straight into the video window, one bank selection per row; only rows
// that cross a bank boundary take the per-pixel path.
#include <cstring>

#include "zelmora/core/bank.h"
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/platform/platform.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/sprite_internal.h"

namespace zelmora::sprite {
namespace {

// One source row of w pixels, each repeated zx times, on screen row sy from x on.
void ZoomRow(const uint8_t* src, uint16_t w, uint8_t zx, int32_t x, int32_t sy, bool transparent) {
  if (!core::RowVisible(sy)) return;
  if (BankSplit[sy] != 0) {
    for (int32_t k = 0, px = x; k < w; ++k) {
      for (int32_t rep = 0; rep < zx; ++rep, ++px) {
        if (!transparent || src[k] != 0) Plot(px, sy, src[k]);
      }
    }
    return;
  }
  SelectWriteBank(0, static_cast<int16_t>(sy));
  uint8_t* view = platform::WriteView();
  const uint16_t base = core::PixelOffset(0, sy, ScreenWidth);
  const int32_t end = x + int32_t{w} * zx;
  if (x >= 0 && end <= ScreenWidth) {
    uint8_t* dst = view + static_cast<uint16_t>(base + x);
    for (int32_t k = 0; k < w; ++k, dst += zx) {
      if (!transparent || src[k] != 0) std::memset(dst, src[k], zx);
    }
    return;
  }
  for (int32_t k = 0, px = x; k < w; ++k) {
    for (int32_t rep = 0; rep < zx; ++rep, ++px) {
      if (px >= 0 && px < ScreenWidth && (!transparent || src[k] != 0)) {
        view[static_cast<uint16_t>(base + px)] = src[k];
      }
    }
  }
}

// Plane 0 with every pixel a zx x zy block; rows of w pixels (the width or its low byte).
void Zoom(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite& sprite, uint16_t w, bool transparent) {
  sprite.x = x;
  sprite.y = y;
  const uint8_t savedColor = DrawColor;
  if (HasPlane(sprite, 0)) {
    const uint8_t* row = sprite.pixels;
    int32_t sy = y;
    for (int32_t r = 0; r < DrawnRows(sprite); ++r, row += w) {
      for (int32_t rep = 0; rep < zy; ++rep, ++sy) ZoomRow(row, w, zx, x, sy, transparent);
    }
  }
  DrawColor = savedColor;
  ScreenDirty = 1;
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

void PutImageZoomXY(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite& sprite) {
  Zoom(zx, zy, x, y, sprite, sprite.width, false);
}

void PutImageZoom(uint8_t z, int16_t x, int16_t y, Sprite& sprite) { PutImageZoomXY(z, z, x, y, sprite); }

void PutSpriteZoomXY(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite& sprite) {
  Zoom(zx, zy, x, y, sprite, static_cast<uint8_t>(sprite.width), true);
}

void PutImageShrink(uint8_t f, int16_t x, int16_t y, Sprite& sprite) {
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
