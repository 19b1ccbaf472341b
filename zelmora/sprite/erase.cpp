// Taking a sprite off the screen where the screen still shows it: a pixel that
// was drawn over since keeps its new colour.
#include "zelmora/core/screen_target.h"
#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/sprite/sprite_walks.h"

using namespace zelmora::sprite;

void EraseSprite(int16_t x, int16_t y, Sprite* sprite, const Sprite* saved) {
  if (RecordFitsBlocks(*sprite) && RecordFitsBlocks(*saved)) WalkErase(zelmora::core::ScreenTarget{}, x, y, *sprite, *saved);
}
