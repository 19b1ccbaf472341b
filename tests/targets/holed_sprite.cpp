/*
 * Builds a patterned sprite whose record points into the object's own vector.
 */
#include "holed_sprite.h"

#include "zelmora/sprite/image.h"

namespace targetscheck {

HoledSprite::HoledSprite() : pixels(12 * 9, 0) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 12; ++c) {
      // Row 0 sets one column in five, row 3 four; values run from 10 to 117, never 0.
      if ((c + r) % 5 < 1 + r % 4) pixels[r * 12 + c] = static_cast<uint8_t>(10 + r * 12 + c);
    }
  }
  record.pixels = pixels.data();
  record.width = 12;
  record.height = 9;
  record.shownRows = 9;
  record.planes = 1;
}

HoledSprite::~HoledSprite() { FreeHash(record); }

}  // namespace targetscheck
