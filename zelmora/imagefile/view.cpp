// View rectangles: where the picture loaders draw, and clearing one.
#include <algorithm>
#include <cstdint>

#include "zelmora/core/draw.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/imagefile/pcx.h"

ViewRect PcxView = {0, 0, 0, 0};

void SetView(int16_t x, int16_t y, uint16_t w, uint16_t h, ViewRect* view) {
  view->x = x;
  view->y = y;
  // A corner past the screen's edge leaves nothing of the view, not a wrapped width.
  if (int32_t{x} + w > ScreenWidth) w = static_cast<uint16_t>(std::max<int32_t>(ScreenWidth - x, 0));
  if (int32_t{y} + h > ScreenHeight) h = static_cast<uint16_t>(std::max<int32_t>(ScreenHeight - y, 0));
  view->width = w;
  view->height = h;
}

void ClearView(const ViewRect* view) {
  const uint8_t colour = DrawColor;
  DrawColor = BackColor;
  Bar(view->x, view->y, static_cast<int16_t>(std::min<uint16_t>(view->width, INT16_MAX)),
      static_cast<int16_t>(std::min<uint16_t>(view->height, INT16_MAX)));
  DrawColor = colour;
}
