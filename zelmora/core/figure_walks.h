// The stepping of lines, circles and bars, once for every target (core/target.h):
// the screen's routines in draw.cpp and the virtual screen's draw through these.
// Coordinates are wider than 16 bits where no wrap is meant, so that no radius or
// height can turn a loop into an endless one; the 16-bit wraps the figures keep
// are written as casts.
#pragma once
#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace zelmora::core {

// A point stepped along a line over any target's rows, each store through
// Row(y).Pixel(x), for targets that step no point of their own (see
// ScreenTarget::Point).
template <typename Target>
class RowPoint {
 public:
  RowPoint(const Target& target, int16_t x, int16_t y, int16_t dx, int16_t dy)
      : target_(target), x_(x), y_(y), sx_(dx > 0 ? 1 : -1), sy_(dy > 0 ? 1 : -1) {}
  void Put(uint8_t colour) { target_.Row(y_).Pixel(x_, colour); }
  // One step along each axis whose mask is all ones; the coordinates wrap at 16 bits.
  void Step(int32_t xMask, int32_t yMask) {
    x_ = static_cast<int16_t>(x_ + (xMask & sx_));
    y_ = static_cast<int16_t>(y_ + (yMask & sy_));
  }

 private:
  const Target& target_;
  int16_t x_, y_;
  int32_t sx_, sy_;
};

template <typename Target>
auto PointOn(const Target& target, int16_t x, int16_t y, int16_t dx, int16_t dy) {
  if constexpr (requires { target.Point(x, y, dx, dy); }) {
    return target.Point(x, y, dx, dy);
  } else {
    return RowPoint<Target>(target, x, y, dx, dy);
  }
}

// Line from (x, y) to (x + dx, y + dy), both ends: the major axis steps every
// pixel, the minor one after the pixel when the error is not negative (never twice:
// the error stays below twice the major length); the end point is drawn by itself.
// Each pixel is stored as Pixel places it.
template <typename Target>
void WalkLine(const Target& target, int16_t x, int16_t y, int16_t dx, int16_t dy, uint8_t colour) {
  const uint16_t ax = static_cast<uint16_t>(dx < 0 ? -dx : dx);
  const uint16_t ay = static_cast<uint16_t>(dy < 0 ? -dy : dy);
  const bool steep = ay > ax;
  const int32_t major = steep ? ay : ax;
  const int32_t minor = steep ? ax : ay;
  // Each slope has its own loop, and the minor step is taken by a mask, not a
  // branch: its turns follow no pattern a branch could guess. The loop works on
  // locals of its own: a store through the target could alias anything else.
  const auto walk = [&](auto steepLine) {
    auto point = PointOn(target, x, y, dx, dy);
    const uint8_t ink = colour;
    const int32_t straight = 2 * minor, turning = 2 * minor - 2 * major;
    int32_t err = 2 * minor - major;
    for (int32_t i = major; i > 0; --i) {
      point.Put(ink);
      const int32_t turn = err >= 0 ? -1 : 0;
      err += err >= 0 ? turning : straight;
      if constexpr (decltype(steepLine)::value) {
        point.Step(turn, -1);
      } else {
        point.Step(-1, turn);
      }
    }
  };
  if (steep) {
    walk(std::true_type{});
  } else {
    walk(std::false_type{});
  }
  target.Row(static_cast<int16_t>(y + dy)).Pixel(static_cast<int16_t>(x + dx), colour);
}

// One half of the stretched circle: rows from cy + r (rowStep -1) or cy - r
// (rowStep +1) towards the centre. step(x, row, lastOnRow) draws each step,
// lastOnRow telling the row's last step; returns the last x.
template <typename Step>
int32_t TraceHalf(int32_t cy, int32_t r, int32_t rowStep, Step step) {
  int32_t x = 0, y = r, err = 2 - 2 * r, k = 3 * r - 1, s = 1;
  int32_t row = cy - rowStep * r;
  if (r <= 0) return x;
  while (k != -1) {
    const bool down = err + y > 0;
    step(x, row, down);
    if (down) {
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

// The outline: each step's two mirrored points on one row, the row's bank chosen
// once (a crossing row lets each point choose; the right-hand point goes first, as
// there the order decides the final bank); then the centre row's two outer points.
template <typename Target>
void WalkCircle(const Target& target, int16_t cx, int16_t cy, int16_t r, uint8_t colour) {
  const auto pair = [&](int32_t x, int32_t row, bool) {
    auto line = target.Row(row);
    line.Select();
    line.Pixel(cx + x, colour);
    line.Pixel(cx - x, colour);
  };
  TraceHalf(cy, r, -1, pair);
  const int32_t x = TraceHalf(cy, r, +1, pair);
  target.Row(cy).Pixel(cx - x, colour);
  target.Row(cy).Pixel(cx + x, colour);
}

// The same figure filled: each step covers cx - x .. cx + x - 1 (the outline's
// right-hand point stays out), then the centre row. x only grows, so a row's last
// step covers all its others: on a row in one bank only that one is stored; on a
// crossing row each is, as each programs the window.
template <typename Target>
void WalkFillCircle(const Target& target, int16_t cx, int16_t cy, int16_t r, uint8_t colour) {
  const auto span = [&](int32_t x, int32_t row, bool lastOnRow) {
    if (lastOnRow || !target.InOneBank(row)) target.Row(row).Fill(cx - x, 2 * x, colour);
  };
  TraceHalf(cy, r, -1, span);
  const int32_t x = TraceHalf(cy, r, +1, span);
  span(x, cy, true);
}

// h rows of w pixels from (x, y), the rows compared as unsigned 16-bit values.
// False when no row was drawn.
template <typename Target>
bool WalkBar(const Target& target, int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour) {
  const uint16_t first = static_cast<uint16_t>(y), end = static_cast<uint16_t>(y + h);
  if (first >= end) return false;
  // Rows past 32767 are negative rows, as the 16-bit row each HLine takes makes them.
  const int32_t below = std::min<int32_t>(end, 32768) - first;
  if (below > 0) target.FillRows(x, first, below, w, colour);
  for (int32_t row = std::max<int32_t>(first, 32768); row < end; ++row) {
    target.Row(static_cast<int16_t>(row)).Fill(x, w, colour);
  }
  return true;
}

}  // namespace zelmora::core
