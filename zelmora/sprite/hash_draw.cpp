// Drawing a plane with transparency by walking its hash table: each opaque run is
// stored into its row, transparent runs cost nothing.
#include "zelmora/core/graphstate.h"
#include "zelmora/core/screen_target.h"
#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/sprite_walks.h"

namespace zelmora::sprite {
namespace {

void DrawRuns(uint8_t plane, int16_t x, int16_t y, Sprite& sprite, int32_t slant) {
  sprite.x = x;
  sprite.y = y;
  // The record was checked on entry: a table that is already the plane's needs no call.
  if (sprite.hashPlane != plane || sprite.hashSize == 0) SelectHash(plane, sprite);
  WalkRuns(core::ScreenTarget{}, plane, x, y, sprite, slant);
  ScreenDirty = 1;
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

void PutSprite(uint8_t plane, int16_t x, int16_t y, Sprite* sprite) {
  if (RecordFitsBlocks(*sprite)) DrawRuns(plane, x, y, *sprite, 0);
}

void PutSpriteSlant(uint8_t plane, int16_t x, int16_t y, Sprite* sprite) {
  if (RecordFitsBlocks(*sprite)) DrawRuns(plane, x, y, *sprite, 1);
}
