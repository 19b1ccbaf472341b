// Rows and pixels between sprites and the screen, clipped before they reach the
// banked access so that no coordinate wraps at 16 bits onto the screen.
#include <algorithm>

#include "zelmora/core/bank.h"
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/sprite/sprite_internal.h"

namespace zelmora::sprite {
namespace {

// Cuts [x, x + len) of row y to the screen; false when nothing of it is visible.
bool Clip(int32_t& x, int32_t y, uint32_t& len, uint32_t& skipped) {
  if (!core::RowVisible(y)) return false;
  const int64_t first = std::max<int64_t>(x, 0);
  const int64_t end = std::min<int64_t>(int64_t{x} + len, ScreenWidth);
  if (end <= first) return false;
  skipped = static_cast<uint32_t>(first - x);
  x = static_cast<int32_t>(first);
  len = static_cast<uint32_t>(end - first);
  return true;
}

}  // namespace

void PutRow(int32_t x, int32_t y, const uint8_t* src, uint32_t len) {
  uint32_t skipped;
  if (!Clip(x, y, len, skipped)) return;
  PutSpan(static_cast<int16_t>(x), static_cast<int16_t>(y), src + skipped, static_cast<uint16_t>(len));
}

void GetRow(uint8_t* dst, int32_t x, int32_t y, uint32_t len) {
  uint32_t skipped;
  if (!Clip(x, y, len, skipped)) return;
  GetSpan(dst + skipped, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(len));
}

void Plot(int32_t x, int32_t y, uint8_t colour) {
  DrawColor = colour;
  if (core::PixelVisible(x, y)) PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

uint8_t Peek(int32_t x, int32_t y) {
  return core::PixelVisible(x, y) ? GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y)) : 0;
}

}  // namespace zelmora::sprite
