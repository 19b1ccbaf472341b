// What a walk draws into. A target hands a walk one row at a time, or a block of
// rows that follow each other inside one window with their address; the walks
// (core/figure_walks.h, text/glyph_walk.h, sprite/sprite_walks.h) ask for nothing
// more than the concepts below. The targets: the banked screen
// (core/screen_target.h) and the linear 256 x 200 picture (core/picture_target.h).
// Whatever lies off a target is dropped; the two clip rules are ClipSpan's.
#pragma once
#include <algorithm>
#include <concepts>
#include <cstdint>

#include "zelmora/core/bank_internal.h"

namespace zelmora::core {

// What an empty cut of a span does: Kept sets its bank all the same, as the span
// routines do; Dropped is no span at all, as for the rows of sprites and tiles.
enum class Empty : bool { Dropped, Kept };

// Cuts [x, x + len) to [0, width); false when nothing is left to do. `skipped` is
// how many leading bytes fell off the left edge. A negative length is nothing.
inline bool ClipSpan(int32_t& x, int64_t& len, uint32_t& skipped, int32_t width, Empty empty) {
  skipped = 0;
  if (len < 0) return false;
  if (x >= 0 && x + len <= width) return len > 0 || empty == Empty::Kept;
  const int64_t first = std::max<int64_t>(x, 0);
  const int64_t end = std::min<int64_t>(x + len, width);
  if (end <= first) return false;
  skipped = static_cast<uint32_t>(first - x);
  len = end - first;
  x = static_cast<int32_t>(first);
  return true;
}

// Rows one under the other inside one window, row top + k at first + k * stride,
// each holding the columns asked for: every store there is a plain one.
struct WindowRows {
  uint8_t* first = nullptr;  // column 0 of row top; null: no such rows
  int32_t top = 0;
  uint32_t count = 0;
  uint32_t stride = 0;
  explicit operator bool() const { return first != nullptr; }
};

// Which rows a target's Rows(top, count, left, len, reach) hands over, each wholly
// on the target from column left for len bytes (len >= 0), the window moved onto
// them (only when it looks elsewhere, as their first row's store would move it):
// All, rows top .. top + count - 1, or none; From, as many of those from top as lie
// in one window; Around, every row of row top's window block, from its first.
// None, the window untouched, when row top is not such a row.
enum class Reach { All, From, Around };

// A row of a target: each store lands as PutPixel, PutSpan or HLine would land it.
//   Select()                       the window onto the row's bank now
//   Pixel(x, c)                    one pixel, as PutPixel places it
//   PixelInPlace(x, c)             one pixel where the write window already looks
//   Copy(x, src, len)              a run of bytes, as PutSpan places it
//   Fill(x, len, c)                a run of one colour, as HLine places it
//   CopyPixels(x, src, len, skip0) each byte as Pixel places it; skip0: 0 is not drawn
//   Restore(x, drawn, saved)       saved where the row still shows drawn (one pixel)
template <typename R>
concept TargetRow = requires(R row, int32_t x, int64_t len, const uint8_t* src, uint8_t c, bool skip) {
  row.Select();
  row.Pixel(x, c);
  row.PixelInPlace(x, c);
  row.Copy(x, src, len);
  row.Fill(x, len, c);
  row.CopyPixels(x, src, len, skip);
  row.Restore(x, c, c);
};

// Runs stored row after row (run tables): Rows(x, slant, count, first) passes the
// walk's next row, its stretch from column x, and as many after it (at most count,
// row k's from x - slant * k) as the window shows now one under the other, their
// first stretch in `first`: how many (0: just the next row passed, to be stored by
// Copy); Copy(at, src, n) stores n bytes `at` bytes into the row's stretch.
template <typename L>
concept RunLines = requires(L lines, int32_t x, uint32_t n, const uint8_t* src, uint8_t*& first) {
  { lines.Rows(x, x, n, first) } -> std::same_as<uint32_t>;
  lines.Copy(n, src, n);
};

// What a line needs: a row's pixel.
template <typename T>
concept PixelTarget = requires(const T& target, int32_t y, int32_t x, uint8_t c) { target.Row(y).Pixel(x, c); };

// What a filled figure needs: a row's fill, whether every store on row y goes to
// one bank (so that a store covering an earlier one on the row makes no window call
// of its own), blocks of rows, and the rows' width.
template <typename T>
concept SpanTarget = requires(const T& target, int32_t y, int32_t x, int64_t len, uint8_t c, Reach reach) {
  target.Row(y).Fill(x, len, c);
  { target.InOneBank(y) } -> std::same_as<bool>;
  { target.Rows(y, y, x, len, reach) } -> std::same_as<WindowRows>;
  { target.RowWidth() } -> std::same_as<int32_t>;
};

// A whole target: what every walk may ask of it.
template <typename T>
concept DrawTarget = PixelTarget<T> && SpanTarget<T> && requires(const T& target, int32_t y, uint32_t n) {
  { target.Row(y) } -> TargetRow;
  { target.Lines(y, y, n) } -> RunLines;
};

// Every target's rows lie in [0, kTargetRows): the screen's tables end there, and
// the picture is shorter. A walk may drop any row outside without asking.
constexpr uint32_t kTargetRows = kTableRows;

}  // namespace zelmora::core
