// Isometric tiles: diamonds packed row by row in the planes of a square sprite,
// drawn whole or by halves and captured from the screen, one span per row.
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/screen_target.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/sprite/sprite_walks.h"
#include "zelmora/sprite/tile.h"

namespace zelmora::sprite {
namespace {

// Every row of every TileHalf lies in the first s x s bytes of the plane; the plane
// must lie inside the block even when the record is not square.
uint8_t* TilePlane(const Sprite& tile, uint8_t plane) {
  const uint32_t area = uint32_t{tile.height} * tile.height;
  if (!HasPlane(tile, plane) || area * (plane + 1u) > BlockBytes(tile)) return nullptr;
  return tile.pixels + area * plane;
}

// The common tile sizes have their rows spelled out as fixed moves; any other
// size walks its rows by their computed lengths.
template <TileHalf half, TilePart part>
void WalkTileOnScreen(const uint8_t* src, uint8_t s, int16_t x, int16_t y) {
  const core::ScreenTarget screen;
  switch (s) {
    case 16: return WalkTile<half, part>(screen, src, TileSize<16>{}, x, y);
    case 24: return WalkTile<half, part>(screen, src, TileSize<24>{}, x, y);
    case 32: return WalkTile<half, part>(screen, src, TileSize<32>{}, x, y);
    default: return WalkTile<half, part>(screen, src, s, x, y);
  }
}

// The whole routine in one frame, the record check included: a tile's entry is a
// jump to it.
template <TileHalf half, TilePart part>
[[gnu::flatten]] void DrawTile(uint8_t plane, int16_t x, int16_t y, Sprite& tile) {
  if (!RecordFitsBlocks(tile)) return;
  tile.x = x;
  tile.y = y;
  if (const uint8_t* src = TilePlane(tile, plane)) WalkTileOnScreen<half, part>(src, tile.height, x, y);
  ScreenDirty = 1;
}

void CaptureTile(uint8_t plane, int16_t x, int16_t y, Sprite& tile) {
  if (uint8_t* dst = TilePlane(tile, plane)) {
    ForEachTileRow(TileHalf::Both, x, y, tile.height, [&](uint32_t source, uint32_t n, int32_t left, int32_t line) {
      core::ReadSpan(dst + source, left, line, n, core::Empty::Dropped);
    });
  }
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

void PutTile(uint8_t plane, int16_t x, int16_t y, Sprite* tile) {
  DrawTile<TileHalf::Both, TilePart::Whole>(plane, x, y, *tile);
}

void PutTileTop(uint8_t plane, int16_t x, int16_t y, Sprite* tile) {
  DrawTile<TileHalf::Top, TilePart::Whole>(plane, x, y, *tile);
}

void PutTileBottom(uint8_t plane, int16_t x, int16_t y, Sprite* tile) {
  DrawTile<TileHalf::Bottom, TilePart::Whole>(plane, x, y, *tile);
}

void PutTileLeft(uint8_t plane, int16_t x, int16_t y, Sprite* tile) {
  DrawTile<TileHalf::Both, TilePart::Left>(plane, x, y, *tile);
}

void PutTileRight(uint8_t plane, int16_t x, int16_t y, Sprite* tile) {
  DrawTile<TileHalf::Both, TilePart::Right>(plane, x, y, *tile);
}

void GetTile(int16_t x, int16_t y, uint8_t size, Sprite* tile) {
  if (NewOnePlane(*tile, x, y, size, size)) CaptureTile(0, x, y, *tile);
}

void GrabTile(uint8_t plane, int16_t x, int16_t y, Sprite* tile) {
  if (!RecordFitsBlocks(*tile) || !PlaneNumberFits(*tile, plane)) return;
  CaptureTile(plane, x, y, *tile);
  tile->x = x;
  tile->y = static_cast<int16_t>(y + 2 * (tile->height / 2));
  if (plane == tile->hashPlane) FreeHash(tile);
}
