// The walks of sprite drawing, once for every target (core/target.h): opaque rows,
// run tables, enlarged rows, reduced planes, tile rows and the erase. The screen's
// routines and the virtual screen's call them; the record's position, ScreenDirty
// and the edge rules that differ between the two stay with the callers.
#pragma once
#include <algorithm>
#include <cstdint>

#include "zelmora/sprite/sprite.h"
#include "zelmora/sprite/sprite_internal.h"

namespace zelmora::sprite {

// Rows of `plane`, row r of `width` bytes at (x - slant * r, y + r).
template <typename Target>
void WalkRows(const Target& target, uint8_t plane, int32_t x, int32_t y, const Sprite& sprite, int32_t slant) {
  if (!HasPlane(sprite, plane)) return;
  target.CopyRows(x, y, DrawnRows(sprite), slant, PlaneStart(sprite, plane), sprite.width, sprite.width);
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
// table says; the table must already be the plane's (SelectHash).
template <typename Target>
void WalkRuns(const Target& target, uint8_t plane, int32_t x, int32_t y, const Sprite& sprite, int32_t slant) {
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
        core::CopyBytes(line + at, row + at, at + n > width ? std::min(n, rowEnd - at) : n);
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
template <typename Target>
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
template <typename Target>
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
template <typename Target>
void WalkErase(const Target& target, int32_t x, int32_t y, const Sprite& sprite, const Sprite& saved) {
  if (!HasPlane(sprite, 0) || !HasPlane(saved, 0)) return;
  const uint32_t savedBytes = PlaneBytes(saved);
  for (int32_t r = 0; r < DrawnRows(sprite); ++r) {
    auto row = target.Row(y + r);
    for (int32_t c = 0; c < sprite.width; ++c) {
      const uint32_t index = static_cast<uint32_t>(r) * sprite.width + c;
      const uint8_t pixel = sprite.pixels[index];
      if (pixel != 0 && index < savedBytes) row.Restore(x + c, pixel, saved.pixels[index]);
    }
  }
}

enum class TileHalf { Both, Top, Bottom };   // which rows of the diamond
enum class TilePart { Whole, Left, Right };  // which half of each row

// Calls row(source, length, left, line) for the packed rows of a size-s diamond at
// (x, y): `source` is the row's first byte within the plane, `left` its first column.
template <typename Row>
void ForEachTileRow(TileHalf half, int32_t x, int32_t y, uint8_t s, Row row) {
  const int32_t h = s / 2;
  uint32_t source = 0;
  if (half != TileHalf::Bottom) {
    for (int32_t i = 0; i < h; ++i) {
      const uint32_t n = 4 * i + 2;
      row(source, n, x - 2 * i, y + i);
      source += n;
    }
  }
  if (half == TileHalf::Top) return;
  // The lower half on its own starts at the middle of the plane, on line y.
  if (half == TileHalf::Bottom) source = uint32_t{s} * s / 2;
  const int32_t line = half == TileHalf::Bottom ? y : y + h;
  for (int32_t j = 0; j < h; ++j) {
    const uint32_t n = 2 * s - 2 - 4 * j;
    row(source, n, x - (s - 2 - 2 * j), line + j);
    source += n;
  }
}

// The part of a packed row of n bytes at `left` that `part` draws, x being the tile's.
inline void CutTileRow(TilePart part, int32_t x, uint32_t& source, uint32_t& n, int32_t& left) {
  if (part == TilePart::Right) {
    source += n / 2;
    left = x + 1;
  }
  if (part != TilePart::Whole) n /= 2;
}

// The tile's packed plane `src` (size s) at (x, y), whole or by halves. A tile in
// one window is stored straight, its rows' bounds known from its widest row.
template <typename Target>
void WalkTile(const Target& target, const uint8_t* src, uint8_t s, int32_t x, int32_t y, TileHalf half,
              TilePart part) {
  const int32_t h = s / 2;
  uint32_t widestSource = 0, widest = half == TileHalf::Top ? 4 * h - 2 : 2 * s - 2;
  int32_t widestLeft = half == TileHalf::Top ? x - 2 * (h - 1) : x - (s - 2);
  CutTileRow(part, x, widestSource, widest, widestLeft);
  if (const auto rows = target.Straight(y, half == TileHalf::Both ? 2 * h : h, widestLeft, widest)) {
    ForEachTileRow(half, x, y, s, [&](uint32_t source, uint32_t n, int32_t left, int32_t line) {
      CutTileRow(part, x, source, n, left);
      rows.Copy(line - y, left, src + source, n);
    });
    return;
  }
  auto rows = target.Rows();
  ForEachTileRow(half, x, y, s, [&](uint32_t source, uint32_t n, int32_t left, int32_t line) {
    CutTileRow(part, x, source, n, left);
    rows.Copy(line, left, src + source, n);
  });
}

}  // namespace zelmora::sprite
