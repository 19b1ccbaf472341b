// Colour translation: every index of a foreign palette mapped to the nearest
// colour of LibraryPalette, and sprites' pixels run through that table.
#include <algorithm>

#include "zelmora/core/graphstate.h"
#include "zelmora/palette/palette.h"
#include "zelmora/palette/translate.h"
#include "zelmora/platform/platform.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/text/message.h"

void MakePaltrans(const uint8_t* palette) {
  if (PaltransBuffer == nullptr) {
    PaltransBuffer = static_cast<uint8_t*>(platform::FarAlloc(257));
    if (PaltransBuffer == nullptr) {
      ShowError("No memory on PALTRANS buffer", ErrorFatal);
      return;
    }
  }
  for (int i = 0; i < 256; ++i) PaltransBuffer[i] = NearestColor(static_cast<uint8_t>(i), palette);
}

void PaltransPlanes(uint8_t first, uint8_t last, Sprite* sprite) {
  if (PaltransBuffer == nullptr || sprite->pixels == nullptr || !zelmora::sprite::RecordFitsBlocks(*sprite)) return;
  // Planes the sprite does not have are left out, so the walk stays inside its block.
  const uint32_t plane = zelmora::sprite::PlaneBytes(*sprite);
  const uint32_t end = std::min<uint32_t>((uint32_t{last} + 1) * plane, zelmora::sprite::BlockBytes(*sprite));
  for (uint32_t i = uint32_t{first} * plane; i < end; ++i) sprite->pixels[i] = PaltransBuffer[sprite->pixels[i]];
}

void PaltransSprite(Sprite* sprite) {
  if (sprite->planes != 0) PaltransPlanes(0, static_cast<uint8_t>(sprite->planes - 1), sprite);
}
