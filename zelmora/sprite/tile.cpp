// Isometric tiles: diamonds packed row by row in the planes of a square sprite,
// drawn whole or by halves and captured from the screen, one span per row.
#include "zelmora/core/graphstate.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/sprite/tile.h"

namespace zelmora::sprite {
namespace {

enum class Half { Both, Top, Bottom };   // which rows of the diamond
enum class Part { Whole, Left, Right };  // which half of each row

// Calls row(source, length, left, line) for the packed rows of a size-s diamond at
// (x, y): `source` is the row's first byte within the plane, `left` its first column.
template <typename Row>
void ForEachTileRow(Half half, int32_t x, int32_t y, uint8_t s, Row row) {
  const int32_t h = s / 2;
  uint32_t source = 0;
  if (half != Half::Bottom) {
    for (int32_t i = 0; i < h; ++i) {
      const uint32_t n = 4 * i + 2;
      row(source, n, x - 2 * i, y + i);
      source += n;
    }
  }
  if (half == Half::Top) return;
  // The lower half on its own starts at the middle of the plane, on line y.
  if (half == Half::Bottom) source = uint32_t{s} * s / 2;
  const int32_t line = half == Half::Bottom ? y : y + h;
  for (int32_t j = 0; j < h; ++j) {
    const uint32_t n = 2 * s - 2 - 4 * j;
    row(source, n, x - (s - 2 - 2 * j), line + j);
    source += n;
  }
}

// Every row of every Half lies in the first s x s bytes of the plane; the plane
// must lie inside the block even when the record is not square.
uint8_t* TilePlane(const Sprite& tile, uint8_t plane) {
  const uint32_t area = uint32_t{tile.height} * tile.height;
  if (!HasPlane(tile, plane) || area * (plane + 1u) > BlockBytes(tile)) return nullptr;
  return tile.pixels + area * plane;
}

void DrawTile(uint8_t plane, int16_t x, int16_t y, Sprite& tile, Half half, Part part) {
  tile.x = x;
  tile.y = y;
  if (const uint8_t* src = TilePlane(tile, plane)) {
    ForEachTileRow(half, x, y, tile.height, [&](uint32_t source, uint32_t n, int32_t left, int32_t line) {
      switch (part) {
        case Part::Whole: PutRow(left, line, src + source, n); break;
        case Part::Left: PutRow(left, line, src + source, n / 2); break;
        case Part::Right: PutRow(x + 1, line, src + source + n / 2, n / 2); break;
      }
    });
  }
  ScreenDirty = 1;
}

void CaptureTile(uint8_t plane, int16_t x, int16_t y, Sprite& tile) {
  if (uint8_t* dst = TilePlane(tile, plane)) {
    ForEachTileRow(Half::Both, x, y, tile.height, [&](uint32_t source, uint32_t n, int32_t left, int32_t line) {
      GetRow(dst + source, left, line, n);
    });
  }
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

void PutTile(uint8_t plane, int16_t x, int16_t y, Sprite& tile) {
  if (RecordFitsBlocks(tile)) DrawTile(plane, x, y, tile, Half::Both, Part::Whole);
}

void PutTileTop(uint8_t plane, int16_t x, int16_t y, Sprite& tile) {
  if (RecordFitsBlocks(tile)) DrawTile(plane, x, y, tile, Half::Top, Part::Whole);
}

void PutTileBottom(uint8_t plane, int16_t x, int16_t y, Sprite& tile) {
  if (RecordFitsBlocks(tile)) DrawTile(plane, x, y, tile, Half::Bottom, Part::Whole);
}

void PutTileLeft(uint8_t plane, int16_t x, int16_t y, Sprite& tile) {
  if (RecordFitsBlocks(tile)) DrawTile(plane, x, y, tile, Half::Both, Part::Left);
}

void PutTileRight(uint8_t plane, int16_t x, int16_t y, Sprite& tile) {
  if (RecordFitsBlocks(tile)) DrawTile(plane, x, y, tile, Half::Both, Part::Right);
}

void GetTile(int16_t x, int16_t y, uint8_t size, Sprite& tile) {
  if (NewOnePlane(tile, x, y, size, size)) CaptureTile(0, x, y, tile);
}

void GrabTile(uint8_t plane, int16_t x, int16_t y, Sprite& tile) {
  if (!RecordFitsBlocks(tile) || !PlaneNumberFits(tile, plane)) return;
  CaptureTile(plane, x, y, tile);
  tile.x = x;
  tile.y = static_cast<int16_t>(y + 2 * (tile.height / 2));
  if (plane == tile.hashPlane) FreeHash(tile);
}
