// Drawing primitives over the banked access. Pixels off the screen are skipped
// (by PutPixel and the span fill), so out-of-range figures draw only their visible part.
#include "zelmora/core/draw.h"

#include <cstdint>

#include "zelmora/core/bank.h"
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/platform/platform.h"

namespace zelmora::core {
namespace {

void PutPixelWide(int32_t x, int32_t y) {
  if (PixelVisible(x, y)) PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

// The two mirrored points of one circle step, with one bank test per row; the
// right-hand point first, as on a crossing row the order decides the final bank.
void PlotCirclePair(int32_t cx, int32_t x, int32_t row) {
  if (!RowVisible(row)) return;
  const int32_t points[2] = {cx + x, cx - x};
  if (BankSplit[row] != 0) {
    for (int32_t px : points) {
      if (!PixelVisible(px, row)) continue;
      SelectWriteBank(static_cast<int16_t>(px), static_cast<int16_t>(row));
      platform::WriteView()[PixelOffset(px, row, ScreenWidth)] = DrawColor;
    }
    return;
  }
  MoveWriteBank(BankStart[row]);
  uint8_t* view = platform::WriteView();
  for (int32_t px : points) {
    if (PixelVisible(px, row)) view[PixelOffset(px, row, ScreenWidth)] = DrawColor;
  }
}

// One half of the stretched circle: rows from cy + r (rowStep -1) or cy - r
// (rowStep +1) towards the centre. step(x, row) draws each step; returns the last x.
// Wider than 16 bits so that no radius can wrap the recurrence into an endless loop.
template <typename Step>
int32_t TraceHalf(int32_t cy, int32_t r, int32_t rowStep, Step step) {
  int32_t x = 0, y = r, err = 2 - 2 * r, k = 3 * r - 1, s = 1;
  int32_t row = cy - rowStep * r;
  if (r <= 0) return x;
  while (k != -1) {
    step(x, row);
    if (err + y > 0) {
      row += rowStep;
      k -= 3;
      y -= 1;
      err -= k;
    }
    if (x > err) {
      x += 1;
      s += 2;
      err += s;
    }
  }
  return x;
}

}  // namespace
}  // namespace zelmora::core

using namespace zelmora::core;

int16_t AbsInt(int16_t v) { return v < 0 ? static_cast<int16_t>(-v) : v; }

void Line(int16_t x, int16_t y, int16_t dx, int16_t dy) {
  const int16_t sx = dx > 0 ? 1 : -1;
  const int16_t sy = dy > 0 ? 1 : -1;
  const uint16_t ax = static_cast<uint16_t>(AbsInt(dx));
  const uint16_t ay = static_cast<uint16_t>(AbsInt(dy));
  const bool steep = ay > ax;
  const uint16_t major = steep ? ay : ax;
  const uint16_t minor = steep ? ax : ay;
  const int16_t majorStep = steep ? sy : sx;
  const int16_t minorStep = steep ? sx : sy;
  int16_t a = steep ? y : x;  // running major coordinate
  int16_t b = steep ? x : y;  // running minor coordinate
  int32_t err = 2 * int32_t{minor} - major;
  for (uint16_t i = 0; i < major; ++i) {
    if (steep) {
      PutPixel(b, a);
    } else {
      PutPixel(a, b);
    }
    while (err >= 0) {
      b = static_cast<int16_t>(b + minorStep);
      err -= 2 * int32_t{major};
    }
    a = static_cast<int16_t>(a + majorStep);
    err += 2 * int32_t{minor};
  }
  PutPixel(static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy));
  ScreenDirty = 1;
}

void LineAbs(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  Line(x1, y1, static_cast<int16_t>(x2 - x1), static_cast<int16_t>(y2 - y1));
}

void Circle(int16_t cx, int16_t cy, int16_t r) {
  const auto plot = [cx](int32_t x, int32_t row) { PlotCirclePair(cx, x, row); };
  TraceHalf(cy, r, -1, plot);
  const int32_t x = TraceHalf(cy, r, +1, plot);
  PutPixelWide(int32_t{cx} - x, cy);
  PutPixelWide(int32_t{cx} + x, cy);
  ScreenDirty = 1;
}

void FillCircle(int16_t cx, int16_t cy, int16_t r) {
  // Each step covers cx - x .. cx + x - 1: the outline's right-hand point stays out.
  const auto span = [cx](int32_t x, int32_t row) { FillSpan(int32_t{cx} - x, row, 2 * x, DrawColor); };
  TraceHalf(cy, r, -1, span);
  const int32_t x = TraceHalf(cy, r, +1, span);
  FillSpan(int32_t{cx} - x, cy, 2 * x, DrawColor);
  ScreenDirty = 1;
}

void Rectangle(int16_t x, int16_t y, int16_t w, int16_t h) {
  HLine(x, y, static_cast<int16_t>(w - 1));
  VLine(x, y, static_cast<int16_t>(h - 1));
  VLine(static_cast<int16_t>(x + w - 1), y, static_cast<int16_t>(h - 1));
  HLine(x, static_cast<int16_t>(y + h - 1), w);
}

void Bar(int16_t x, int16_t y, int16_t w, int16_t h) {
  const uint16_t end = static_cast<uint16_t>(y + h);
  for (uint16_t row = static_cast<uint16_t>(y); row < end; ++row) HLine(x, static_cast<int16_t>(row), w);
}

void Box(int16_t x, int16_t y, int16_t w, int16_t h) {
  const uint8_t saved = DrawColor;
  Rectangle(x, y, w, h);
  DrawColor = BackColor;
  Bar(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1), static_cast<int16_t>(w - 2),
      static_cast<int16_t>(h - 2));
  DrawColor = saved;
}
