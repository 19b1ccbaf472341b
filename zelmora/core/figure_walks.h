// The stepping of lines, circles and bars, once for every target (core/target.h):
// the screen's routines in draw.cpp and the virtual screen's draw through these.
// Coordinates are wider than 16 bits where no wrap is meant, so that no radius or
// height can turn a loop into an endless one; the 16-bit wraps the figures keep
// are written as casts.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "zelmora/core/byte_moves.h"
#include "zelmora/core/target.h"

namespace zelmora::core {

// A point stepped along a line over any target's rows, each store through
// Row(y).Pixel(x), for targets that step no point of their own (see
// ScreenTarget::Point).
template <PixelTarget Target>
class RowPoint {
 public:
  RowPoint(const Target& target, int16_t x, int16_t y, int16_t dx, int16_t dy)
      : target_(target), x_(x), y_(y), sx_(dx > 0 ? 1 : -1), sy_(dy > 0 ? 1 : -1) {}
  void Put(uint8_t colour) { target_.Row(y_).Pixel(x_, colour); }
  // One step towards the line's end along x or y; the coordinates wrap at 16 bits.
  void StepX() { x_ = static_cast<int16_t>(x_ + sx_); }
  void StepY() { y_ = static_cast<int16_t>(y_ + sy_); }

 private:
  const Target& target_;
  int16_t x_, y_;
  int32_t sx_, sy_;
};

template <PixelTarget Target>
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
// The minor step is a branch: it breaks the error's chain from pixel to pixel, and
// its turns repeat with the slope, which the branch predictor learns.
// Each pixel is stored as Pixel places it.
template <PixelTarget Target>
void WalkLine(const Target& target, int16_t x, int16_t y, int16_t dx, int16_t dy, uint8_t colour) {
  const uint16_t ax = static_cast<uint16_t>(dx < 0 ? -dx : dx);
  const uint16_t ay = static_cast<uint16_t>(dy < 0 ? -dy : dy);
  const bool steep = ay > ax;
  const int32_t major = steep ? ay : ax;
  const int32_t minor = steep ? ax : ay;
  // Each slope has its own loop, which works on locals of its own: a store through
  // the target could alias anything else.
  const auto walk = [&](auto steepLine) {
    constexpr bool kSteep = decltype(steepLine)::value;
    auto point = PointOn(target, x, y, dx, dy);
    const uint8_t ink = colour;
    const int32_t straight = 2 * minor, back = 2 * major;
    int32_t err = 2 * minor - major;
    const auto step = [&] {
      if (err >= 0) {
        kSteep ? point.StepX() : point.StepY();
        err -= back;
      }
      kSteep ? point.StepY() : point.StepX();
      err += straight;
    };
    int32_t i = major;
    if constexpr (requires { point.PlainRows(); }) {
      // A point that knows its plain rows ahead stores them with no check a pixel.
      while (i > 0) {
        const int32_t plain = point.PlainRows();
        if (plain == 0) {
          point.Put(ink);
          step();
          --i;
        } else if constexpr (kSteep) {
          for (int32_t n = std::min(plain, i); n > 0; --n, --i) {
            point.PutPlain(ink);
            step();
          }
        } else {
          // A row's pixels until the minor step leaves the plain rows.
          while (i > 0) {
            --i;
            point.PutPlain(ink);
            point.StepX();
            const bool due = err >= 0;
            err += straight;
            if (due) {
              point.StepY();
              err -= back;
              if (point.PlainRows() == 0) break;
            }
          }
        }
      }
    } else {
      for (; i > 0; --i) {
        point.Put(ink);
        step();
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

// One half of the stretched circle: r rows from cy + r (rowStep -1) or cy - r
// (rowStep +1) towards the centre. Every step that stays on its row moves one x
// further out (one that did neither would repeat forever), so a row's steps are
// all the x from its first to its last: rowSteps(row, first, last) takes each row;
// returns the x after the last row.
template <typename RowSteps>
[[gnu::always_inline]] inline int32_t TraceRows(int32_t cy, int32_t r, int32_t rowStep, RowSteps rowSteps) {
  // The recurrence's other terms follow from these (3y - 1 per row down, 2x + 1 per
  // step out): few enough to stay in registers across the stores of each row.
  int32_t x = 0, y = r, err = 2 - 2 * r, first = 0;
  if (r <= 0) return x;
  while (y != 0) {
    const bool down = err + y > 0;
    if (down) {
      rowSteps(cy - rowStep * y, first, x);
      y -= 1;
      err -= 3 * y - 1;
    }
    if (x > err) {
      x += 1;
      err += 2 * x + 1;
    }
    if (down) first = x;
  }
  return x;
}

// The same half step by step: step(x, row, lastOnRow) draws each step, lastOnRow
// telling the row's last step; returns the last x. On a cache line of its own, so
// that its loop's place in the lines does not move with the code around it.
template <typename Step>
[[gnu::aligned(64)]] int32_t TraceHalf(int32_t cy, int32_t r, int32_t rowStep, Step step) {
  return TraceRows(cy, r, rowStep, [&](int32_t row, int32_t first, int32_t last) {
    for (int32_t x = first; x <= last; ++x) step(x, row, x == last);
  });
}

// The outline: each step's two mirrored points on one row, the row's bank chosen
// once (a crossing row lets each point choose; the right-hand point goes first, as
// there the order decides the final bank); then the centre row's two outer points.
template <DrawTarget Target>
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

// A row of WalkFillCircle whose widest span is not one plain store (see there):
// on a row in one bank only the last step is stored, on a crossing row each is.
// Given values only, so that the walk's state can stay in registers.
template <SpanTarget Target>
[[gnu::noinline]] void FillDiscSteps(Target target, int32_t cx, int32_t y, int32_t first, int32_t last,
                                     uint8_t colour) {
  const int32_t from = target.InOneBank(y) ? last : first;
  for (int32_t x = from; x <= last; ++x) target.Row(y).Fill(cx - x, 2 * x, colour);
}

// The same figure filled: each step covers cx - x .. cx + x - 1 (the outline's
// right-hand point stays out), then the centre row. x only grows, so a row's last
// step covers all its others: on a row in one bank only that one is stored; on a
// crossing row each is, as each programs the window. A row whose widest span lies
// wholly on it in one bank is a plain store into the block of rows of its bank
// (Reach::Around: the window moved as the span would move it, kept there as long as
// the rows stay in that block, and the block dropped at any other row). The upper
// half's rows have the lower half's spans: the half is traced once, its lower rows
// stored as they are traced (the trace runs while the stores drain), the spans of
// the upper rows on a target kept for after it.
template <SpanTarget Target>
void WalkFillCircle(const Target& target, int16_t cx, int16_t cy, int16_t r, uint8_t colour) {
  WindowRows block;
  const int32_t width = target.RowWidth();
  // Inline at both its calls, so that the block stays in registers across the rows.
  const auto row = [&](int32_t y, int32_t first, int32_t last) __attribute__((always_inline)) {
    if (static_cast<uint32_t>(y) >= kTargetRows) return;
    const int32_t left = cx - last;
    const auto n = static_cast<uint32_t>(2 * last);
    if (static_cast<uint32_t>(y - block.top) >= block.count) block = target.Rows(y, 1, left, n, Reach::Around);
    const auto at = static_cast<uint32_t>(y - block.top);
    if (at < block.count && left >= 0 && left + static_cast<int32_t>(n) <= width) {
      FillBytes(block.first + at * block.stride + left, colour, n);
    } else {
      FillDiscSteps(target, cx, y, first, last, colour);
    }
  };
  struct Span {
    int32_t first, last;
  };
  Span upper[kTargetRows];  // by row; only those the trace reaches are read
  const int32_t x = TraceRows(cy, r, -1, [&](int32_t y, int32_t first, int32_t last) {
    row(y, first, last);
    if (const int32_t mirror = 2 * cy - y; static_cast<uint32_t>(mirror) < kTargetRows) upper[mirror] = {first, last};
  });
  const int32_t end = std::min<int32_t>(cy, kTargetRows);
  for (int32_t y = std::max(cy - r, 0); y < end; ++y) row(y, upper[y].first, upper[y].last);
  target.Row(cy).Fill(cx - x, 2 * x, colour);
}

// Rows y, y + 1, ... y + count - 1 filled from x on as Fill does each. Every row
// cuts the span alike, so the cut is found once; the rows of one window block are
// filled together (the window moved once, as their first row's Fill moves it),
// whole rows of it one memset. Crossing rows, rows off the target and spans cut to
// no bytes (which still move the window) take Fill.
template <SpanTarget Target>
void FillRows(const Target& target, int32_t x, int32_t y, int32_t count, int64_t len, uint8_t colour) {
  int32_t left = x;
  int64_t bytes = len;
  uint32_t skipped;
  if (!ClipSpan(left, bytes, skipped, target.RowWidth(), Empty::Kept)) return;
  for (int32_t r = 0; r < count;) {
    const WindowRows block = bytes > 0 ? target.Rows(y + r, count - r, left, bytes, Reach::From) : WindowRows{};
    if (!block) {
      target.Row(y + r).Fill(x, len, colour);
      ++r;
      continue;
    }
    const auto n = static_cast<uint32_t>(bytes);
    if (n == block.stride) {
      std::memset(block.first, colour, size_t{block.count} * n);
    } else {
      for (uint32_t b = 0; b < block.count; ++b) std::memset(block.first + b * block.stride + left, colour, n);
    }
    r += static_cast<int32_t>(block.count);
  }
}

// h rows of w pixels from (x, y), the rows compared as unsigned 16-bit values.
// False when no row was drawn.
template <SpanTarget Target>
bool WalkBar(const Target& target, int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour) {
  const uint16_t first = static_cast<uint16_t>(y), end = static_cast<uint16_t>(y + h);
  if (first >= end) return false;
  // Rows past 32767 are negative rows, as the 16-bit row each HLine takes makes them.
  const int32_t below = std::min<int32_t>(end, 32768) - first;
  if (below > 0) FillRows(target, x, first, below, w, colour);
  for (int32_t row = std::max<int32_t>(first, 32768); row < end; ++row) {
    target.Row(static_cast<int16_t>(row)).Fill(x, w, colour);
  }
  return true;
}

}  // namespace zelmora::core
