// Composing a sprite over a background block off the screen, for the sprite
// engine: the rows of the sprite's current plane over the background, then the
// rows below the shown ones from the background alone. It walks the run table its
// own way, not as the drawing walks do: every run is a copy (a transparent one from
// the background), the block is one stretch whatever the rows, and a row ends only
// where the 8-bit sum of its runs' lengths comes to the width.
#include <algorithm>

#include "zelmora/core/byte_moves.h"
#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/sprite_internal.h"

using namespace zelmora::sprite;

void ComposeSprite(uint8_t* destination, const uint8_t* background, Sprite* sprite) {
  // Engine sprites are at most 255 wide: the width is its low byte, the row sum 8 bits.
  const uint8_t w8 = static_cast<uint8_t>(sprite->width);
  const uint32_t total = uint32_t{w8} * sprite->height;
  if (!RecordFitsBlocks(*sprite) || !BlockHolds(destination, total) || !BlockHolds(background, total)) return;
  if (sprite->hashSize == 0) BuildHash(sprite);
  uint32_t pos = 0;
  if (sprite->hashSize != 0 && HasPlane(*sprite, sprite->hashPlane)) {
    const uint32_t start = uint32_t{w8} * sprite->height * sprite->hashPlane;
    const uint32_t available = BlockBytes(*sprite) - start;
    const uint8_t rows = DrawnRows(*sprite);
    uint32_t offset = 0;
    uint8_t rowSum = 0, done = 0;
    for (uint32_t p = 0; p < sprite->hashSize && done < rows; ++p) {
      const uint8_t length = sprite->hash[2 * p];
      const bool opaque = sprite->hash[2 * p + 1] != 0;
      uint32_t n = std::min<uint32_t>(length, total - pos);
      if (opaque) n = std::min<uint32_t>(n, available - std::min(offset, available));
      zelmora::core::CopyRun(destination + pos, opaque ? sprite->pixels + start + offset : background + pos, n);
      pos += n;
      offset += n;
      if (n < length) break;
      rowSum = static_cast<uint8_t>(rowSum + length);
      if (rowSum == w8) {
        ++done;
        rowSum = 0;
      }
    }
  }
  zelmora::core::CopyBytes(destination + pos, background + pos, total - pos);
}
