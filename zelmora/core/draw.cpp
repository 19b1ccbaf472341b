// Drawing primitives on the screen: the figure walks over the screen target.
// Pixels off the screen are skipped and spans cut to their row, so out-of-range
// figures draw only their visible part.
#include "zelmora/core/draw.h"

#include <cstdint>

#include "zelmora/core/bank.h"
#include "zelmora/core/figure_walks.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/screen_target.h"

using namespace zelmora::core;

int16_t AbsInt(int16_t v) { return v < 0 ? static_cast<int16_t>(-v) : v; }

void Line(int16_t x, int16_t y, int16_t dx, int16_t dy) {
  WalkLine(ScreenTarget{}, x, y, dx, dy, DrawColor);
  ScreenDirty = 1;
}

void LineAbs(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  Line(x1, y1, static_cast<int16_t>(x2 - x1), static_cast<int16_t>(y2 - y1));
}

void Circle(int16_t cx, int16_t cy, int16_t r) {
  WalkCircle(ScreenTarget{}, cx, cy, r, DrawColor);
  ScreenDirty = 1;
}

void FillCircle(int16_t cx, int16_t cy, int16_t r) {
  WalkFillCircle(ScreenTarget{}, cx, cy, r, DrawColor);
  ScreenDirty = 1;
}

void Rectangle(int16_t x, int16_t y, int16_t w, int16_t h) {
  HLine(x, y, static_cast<int16_t>(w - 1));
  VLine(x, y, static_cast<int16_t>(h - 1));
  VLine(static_cast<int16_t>(x + w - 1), y, static_cast<int16_t>(h - 1));
  HLine(x, static_cast<int16_t>(y + h - 1), w);
}

// On a cache line of its own, as PutPixel: a small bar is mostly this call's own code.
[[gnu::aligned(64)]] void Bar(int16_t x, int16_t y, int16_t w, int16_t h) {
  if (WalkBar(ScreenTarget{}, x, y, w, h, DrawColor)) ScreenDirty = 1;
}

void Box(int16_t x, int16_t y, int16_t w, int16_t h) {
  const uint8_t saved = DrawColor;
  Rectangle(x, y, w, h);
  DrawColor = BackColor;
  Bar(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1), static_cast<int16_t>(w - 2),
      static_cast<int16_t>(h - 2));
  DrawColor = saved;
}
