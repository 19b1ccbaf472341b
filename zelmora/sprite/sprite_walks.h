// The walks of sprite drawing, once for every target (core/target.h): opaque rows,
// run tables, enlarged rows, reduced planes, tile rows and the erase. The screen's
// routines and the virtual screen's call them; the record's position, ScreenDirty
// and the edge rules that differ between the two stay with the callers.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "zelmora/core/byte_moves.h"
#include "zelmora/core/target.h"
#include "zelmora/sprite/sprite.h"
#include "zelmora/sprite/sprite_internal.h"

namespace zelmora::sprite {

// Rows of `plane`, row r of `width` bytes at (x - slant * r, y + r), each as Copy
// places it; the rows one under the other in the window are plain copies. Inline
// into its routine, whose record fields then stay in registers.
template <core::DrawTarget Target>
[[gnu::always_inline]] inline void WalkRows(const Target& target, uint8_t plane, int32_t x, int32_t y, const Sprite& sprite, int32_t slant) {
  if (!HasPlane(sprite, plane) || sprite.width == 0) return;
  const uint8_t* src = PlaneStart(sprite, plane);
  const uint32_t n = sprite.width;
  const int32_t count = DrawnRows(sprite);
  auto lines = target.Lines(y, count, n);
  const ptrdiff_t step = ptrdiff_t{target.RowWidth()} - slant;  // from one row's stretch to the next's
  for (int32_t r = 0; r < count;) {
    uint8_t* line;
    if (const uint32_t rows = lines.Rows(x - slant * r, slant, static_cast<uint32_t>(count - r), line)) {
      for (uint32_t k = 0; k < rows; ++k, src += n, line += step) core::CopyBytes(line, src, n);
      r += static_cast<int32_t>(rows);
    } else {
      lines.Copy(0, src, n);
      ++r;
      src += n;
    }
  }
}

// One row's pairs of a run table from `pair` on, until they cover `width` bytes or
// the table ends: `length` gives each run's length from the table's and the row's
// bytes so far, `store` takes each opaque run. Returns the row's bytes.
template <typename Length, typename Store>
uint32_t WalkRowRuns(const uint8_t*& pair, const uint8_t* end, uint32_t width, Length length, Store store) {
  uint32_t rowSum = 0;
  for (;;) {
    const uint32_t n = length(pair[0], rowSum);
    if (pair[1] != 0) store(rowSum, n);
    rowSum += n;
    pair += 2;
    // Two exits, not one test of both: each is a plain compare and branch.
    if (rowSum >= width) return rowSum;
    if (pair >= end) return rowSum;
  }
}

// The opaque runs of the plane's run table, row r starting at x - slant * r. The
// walk never leaves the table, the plane or the rows to be shown, whatever the
// table says; the table must already be the plane's (SelectHash). On a cache line
// of its own, so that its loops keep their place whatever code moves around it.
template <core::DrawTarget Target>
[[gnu::aligned(64)]] void WalkRuns(const Target& target, uint8_t plane, int32_t x, int32_t y, const Sprite& sprite, int32_t slant) {
  if (!HasPlane(sprite, plane) || sprite.hashSize == 0) return;
  // The record's fields as locals: the stores below could otherwise alias them.
  const uint8_t* row = PlaneStart(sprite, plane);  // the row's first byte in the plane
  const uint8_t* pair = sprite.hash;
  const uint8_t* const end = pair + 2 * uint32_t{sprite.hashSize};
  const uint32_t width = sprite.width;
  uint32_t room = PlaneBytes(sprite);  // the plane's bytes from the row's first on
  const int32_t rows = DrawnRows(sprite);
  auto lines = target.Lines(y, rows, width);
  const uint32_t rowWidth = static_cast<uint32_t>(target.RowWidth());
  const auto cut = [&](uint32_t n, uint32_t at) { return std::min(n, room - at); };  // at the plane's end
  // Past the plane's end every length is 0: the rest of the table stores nothing.
  for (int32_t r = 0; r < rows && pair < end;) {
    uint8_t* line;
    const uint32_t block = lines.Rows(x - slant * r, slant, static_cast<uint32_t>(rows - r), line);
    if (block == 0) {
      // A row off the screen, across a bank or in a bank the window does not show yet.
      const uint32_t rowSum = WalkRowRuns(pair, end, width, cut, [&](uint32_t at, uint32_t n) { lines.Copy(at, row + at, n); });
      row += rowSum;
      room -= rowSum;
      ++r;
      continue;
    }
    // Rows one under the other in the window: plain copies, a run past the row's end
    // cut where the target's row ends.
    for (uint32_t k = 0; k < block && pair < end; ++k, ++r, line += rowWidth - slant) {
      const uint32_t rowEnd = rowWidth - static_cast<uint32_t>(x - slant * r);  // bytes from the stretch to the row's end
      const auto store = [&](uint32_t at, uint32_t n) {
        core::CopyRun(line + at, row + at, at + n > width ? std::min(n, rowEnd - at) : n);
      };
      // A row's runs end before width + 255 bytes: with that much room none reaches the plane's end.
      const uint32_t rowSum = room >= width + 254 ? WalkRowRuns(pair, end, width, [](uint32_t n, uint32_t) { return n; }, store)
                                                  : WalkRowRuns(pair, end, width, cut, store);
      row += rowSum;
      room -= rowSum;
    }
  }
}

// A source row of w pixels with each repeated zx times from column x on: the part
// on a target `width` wide goes to a buffer of the library, from column `first`;
// `count` is its length. The buffer holds one row until the next call.
const uint8_t* Enlarge(const uint8_t* src, uint16_t w, uint8_t zx, int32_t x, int32_t width, int32_t& first,
                       uint32_t& count);

// Plane 0 with every pixel a zx x zy block, rows of w pixels (the width or its low
// byte); with skipZero, pixels of value 0 leave the target as it was. Each target
// row's bank is chosen once; its bytes are stored as Pixel places them.
template <core::DrawTarget Target>
void WalkZoom(const Target& target, int32_t width, uint8_t zx, uint8_t zy, int32_t x, int32_t y,
              const Sprite& sprite, uint16_t w, bool skipZero) {
  if (!HasPlane(sprite, 0) || zx == 0) return;
  const uint8_t* source = sprite.pixels;
  int32_t sy = y;
  for (int32_t r = 0; r < DrawnRows(sprite); ++r, source += w) {
    int32_t first;
    uint32_t count;
    const uint8_t* enlarged = Enlarge(source, w, zx, x, width, first, count);
    for (int32_t rep = 0; rep < zy; ++rep, ++sy) {
      auto row = target.Row(sy);
      row.Select();
      row.CopyPixels(first, enlarged, count, skipZero);
    }
  }
}

// Plane 0 reduced: every f-th pixel of every f-th row, the width taken as its low
// byte; each pixel where the write window already looks (f >= 1).
template <core::DrawTarget Target>
void WalkShrink(const Target& target, uint8_t f, int32_t x, int32_t y, const Sprite& sprite) {
  if (!HasPlane(sprite, 0)) return;
  const uint8_t w8 = static_cast<uint8_t>(sprite.width);
  const uint8_t columns = static_cast<uint8_t>(w8 / f);
  const uint8_t rows = static_cast<uint8_t>(sprite.height / f);
  for (int32_t i = 0; i < rows; ++i) {
    auto row = target.Row(y + i);
    for (int32_t j = 0; j < columns; ++j) row.PixelInPlace(x + j, sprite.pixels[f * i * w8 + f * j]);
  }
}

// Where the sprite drawn at (x, y) still shows, the saved plane 0 goes back.
template <core::DrawTarget Target>
void WalkErase(const Target& target, int32_t x, int32_t y, const Sprite& sprite, const Sprite& saved) {
  if (!HasPlane(sprite, 0) || !HasPlane(saved, 0)) return;
  const uint32_t savedBytes = PlaneBytes(saved);
  for (int32_t r = 0; r < DrawnRows(sprite); ++r) {
    auto row = target.Row(y + r);
    const uint32_t start = static_cast<uint32_t>(r) * sprite.width;
    if constexpr (requires { row.RestoreRun(x, sprite.pixels, saved.pixels, 0u); }) {
      // The saved plane's end cuts the row: no pixel past it is restored.
      const uint32_t n = start >= savedBytes ? 0 : std::min<uint32_t>(sprite.width, savedBytes - start);
      row.RestoreRun(x, sprite.pixels + start, saved.pixels + start, n);
    } else {
      for (int32_t c = 0; c < sprite.width; ++c) {
        const uint32_t index = start + c;
        const uint8_t pixel = sprite.pixels[index];
        if (pixel != 0 && index < savedBytes) row.Restore(x + c, pixel, saved.pixels[index]);
      }
    }
  }
}

enum class TileHalf { Both, Top, Bottom };   // which rows of the diamond
enum class TilePart { Whole, Left, Right };  // which half of each row

// A tile size known when the library is built: the rows' lengths and places are
// then constants, so that each row becomes a fixed set of moves.
template <uint8_t S>
using TileSize = std::integral_constant<uint8_t, S>;

template <typename T>
constexpr bool kConstant = false;
template <typename T, T V>
constexpr bool kConstant<std::integral_constant<T, V>> = true;

// Calls f(i) for i = 0 .. count - 1; a constant count is spelled out call by call.
template <typename Count, typename F>
void Repeat(Count count, F f) {
  if constexpr (kConstant<Count>) {
    [&]<int32_t... I>(std::integer_sequence<int32_t, I...>) { (f(I), ...); }(
        std::make_integer_sequence<int32_t, Count::value>{});
  } else {
    for (int32_t i = 0; i < count; ++i) f(i);
  }
}

// Row r of the rows `half` draws of a size-s diamond at (x, y): `source` is its
// first byte within the plane, `left` its first column.
struct TileRowAt {
  uint32_t source, n;
  int32_t left, line;
};

inline TileRowAt TileRow(TileHalf half, int32_t x, int32_t y, int32_t s, int32_t r) {
  const int32_t h = s / 2;
  if (half != TileHalf::Bottom && r < h) {
    return {static_cast<uint32_t>(2 * r * r), static_cast<uint32_t>(4 * r + 2), x - 2 * r, y + r};
  }
  // The lower half follows the upper one; on its own it starts at the middle of the plane, on line y.
  const int32_t j = half == TileHalf::Bottom ? r : r - h;
  const int32_t start = half == TileHalf::Bottom ? s * s / 2 : 2 * h * h;
  return {static_cast<uint32_t>(start + j * (2 * s - 2) - 2 * j * (j - 1)), static_cast<uint32_t>(2 * s - 2 - 4 * j),
          x - (s - 2 - 2 * j), y + r};
}

// Rows of a size-s tile that `half` draws.
inline int32_t TileRows(TileHalf half, int32_t s) { return half == TileHalf::Both ? s / 2 * 2 : s / 2; }

// Row slots to walk for them: a constant, both halves' rows, when s is one.
template <typename Size>
auto RowSlots(TileHalf half, Size s) {
  if constexpr (kConstant<Size>) {
    return std::integral_constant<int32_t, Size::value / 2 * 2>{};
  } else {
    return TileRows(half, s);
  }
}

// Calls row(source, length, left, line) for the packed rows of a size-s diamond at
// (x, y), top row first (see TileRow).
template <typename Size, typename Row>
void ForEachTileRow(TileHalf half, int32_t x, int32_t y, Size s, Row row) {
  const int32_t rows = TileRows(half, s);
  Repeat(RowSlots(half, s), [&](int32_t r) {
    if (r >= rows) return;
    const TileRowAt at = TileRow(half, x, y, s, r);
    row(at.source, at.n, at.left, at.line);
  });
}

// The part of a packed row of n bytes at `left` that `part` draws, x being the tile's.
inline void CutTileRow(TilePart part, int32_t x, uint32_t& source, uint32_t& n, int32_t& left) {
  if (part == TilePart::Right) {
    source += n / 2;
    left = x + 1;
  }
  if (part != TilePart::Whole) n /= 2;
}

// The bounds of a tile's rows: those of its widest row.
struct TileBounds {
  int32_t count, left;  // rows; the widest row's first column
  uint32_t len;         // the widest row's length
};

template <typename Size>
TileBounds BoundsOf(Size s, int32_t x, TileHalf half, TilePart part) {
  const int32_t size = s, h = size / 2;
  uint32_t widestSource = 0, widest = half == TileHalf::Top ? 4 * h - 2 : 2 * size - 2;
  int32_t widestLeft = half == TileHalf::Top ? x - 2 * (h - 1) : x - (size - 2);
  CutTileRow(part, x, widestSource, widest, widestLeft);
  return {TileRows(half, size), widestLeft, widest};
}

// A tile row, `n` bytes of `from` at column `left` (x being the tile's), where the
// row's column x lies `at` bytes from `first`. A size known when the library is
// built makes the row's length and its column's distance from x constants: every
// row's address is one sum and a constant apart, and its moves the fewest.
template <typename Size>
[[gnu::always_inline]] inline void StoreTileRow(Size, uint8_t* first, ptrdiff_t at, const uint8_t* from, uint32_t n,
                                                int32_t left, int32_t x) {
  uint8_t* const to = first + (at + ptrdiff_t{left - x});
  if constexpr (kConstant<Size>) {
    core::MoveKnownRow(to, from, n);
  } else {
    core::CopyBytes(to, from, n);
  }
}

// Every row of the tile's packed plane `src` at column x, row r stored at
// rows.first + r * rows.stride (core::WindowRows).
template <typename Size>
void StoreTileRows(const core::WindowRows& rows, const uint8_t* src, Size s, int32_t x, TileHalf half,
                   TilePart part) {
  const ptrdiff_t stride = rows.stride;
  ForEachTileRow(half, x, 0, s, [&](uint32_t source, uint32_t n, int32_t left, int32_t r) {
    CutTileRow(part, x, source, n, left);
    StoreTileRow(s, rows.first, ptrdiff_t{x} + ptrdiff_t{r} * stride, src + source, n, left, x);
  });
}

// A tile row that is not straight, stored by itself as Copy stores it. Out of line
// and given values only, so that the walk's state can stay in registers.
template <core::DrawTarget Target>
[[gnu::noinline]] void CopyTileRow(const Target& target, int32_t line, int32_t left, const uint8_t* from, uint32_t n) {
  target.Row(line).Copy(left, from, n);
}

// A tile that is not in one window (few are: those across a bank, or off the
// target's edges) goes by the blocks of its rows that are (Reach::From), and every
// other row by itself, top row first. A block moves the window where its first
// row's store would. One walk over the rows: each asks only whether it is past the
// block it is in.
template <TileHalf half, TilePart part, core::DrawTarget Target, typename Size>
[[gnu::noinline, gnu::flatten]] void WalkTileByBlocks(const Target& target, const uint8_t* src, Size s, int32_t x,
                                                      int32_t y) {
  const TileBounds bounds = BoundsOf(s, x, half, part);
  const bool blocks = bounds.left >= 0 && bounds.left + int64_t{bounds.len} <= target.RowWidth();
  // The block's rows before `end`; row r's column x lies `at` bytes from the block's
  // first, stepped a row at a time.
  core::WindowRows block;
  ptrdiff_t at = 0;
  int32_t end = 0;
  ForEachTileRow(half, x, 0, s, [&](uint32_t source, uint32_t n, int32_t left, int32_t r) {
    CutTileRow(part, x, source, n, left);
    if (r >= end) [[unlikely]] {
      block = blocks ? target.Rows(y + r, bounds.count - r, bounds.left, bounds.len, core::Reach::From)
                     : core::WindowRows{};
      if (!block) {
        CopyTileRow(target, y + r, left, src + source, n);
        return;
      }
      at = x;
      end = r + static_cast<int32_t>(block.count);
    }
    StoreTileRow(s, block.first, at, src + source, n, left, x);
    at += block.stride;
  });
}

// The tile's packed plane `src` (size s) at (x, y), whole or by halves. A tile in
// one window is stored straight, its rows' bounds known from its widest row.
template <TileHalf half, TilePart part, core::DrawTarget Target, typename Size>
void WalkTile(const Target& target, const uint8_t* src, Size s, int32_t x, int32_t y) {
  const TileBounds bounds = BoundsOf(s, x, half, part);
  if (const auto rows = target.Rows(y, bounds.count, bounds.left, bounds.len, core::Reach::All)) {
    StoreTileRows(rows, src, s, x, half, part);
    return;
  }
  WalkTileByBlocks<half, part>(target, src, s, x, y);
}

}  // namespace zelmora::sprite
