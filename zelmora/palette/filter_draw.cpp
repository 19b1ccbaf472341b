// Sprites at double size through the smoothing filter: every source pixel becomes
// itself and the in-between colours towards its right, lower and lower-right
// neighbours, two screen rows per source row.
#include <algorithm>
#include <vector>

#include "zelmora/core/graphstate.h"
#include "zelmora/core/rows.h"
#include "zelmora/palette/filter_internal.h"
#include "zelmora/palette/translate.h"
#include "zelmora/sprite/sprite_internal.h"

// On a cache line of its own: where the code before it ends moved it by a twentieth between builds.
[[gnu::aligned(64)]] void PutImageFilter2x(uint8_t plane, int16_t x, int16_t y, Sprite* sprite) {
  using namespace zelmora::sprite;
  if (!RecordFitsBlocks(*sprite)) return;
  sprite->x = x;
  sprite->y = y;
  if (InitFilter() == FilterNotSaved || !HasPlane(*sprite, plane)) return;
  const uint32_t w = sprite->width;
  const int rows = DrawnRows(*sprite) - 1;  // the last shown row is only a lower neighbour
  const uint8_t* block = sprite->pixels;
  // The lower-right neighbour of the last pixel lies one byte past the block: the
  // block's last byte (the pixel below) stands in for it.
  const uint32_t last = BlockBytes(*sprite) - 1;
  std::vector<uint8_t> upper(2 * w), lower(2 * w);
  uint32_t p = PlaneBytes(*sprite) * plane;
  for (int j = 0; j < rows; ++j) {
    for (uint32_t i = 0; i < w; ++i, ++p) {
      const uint8_t a = block[p];
      const uint8_t* between = zelmora::palette::FilterRow(a);
      upper[2 * i] = a;
      if (p + w + 1 <= last) {
        upper[2 * i + 1] = between[block[p + 1]];
        lower[2 * i] = between[block[p + w]];
        lower[2 * i + 1] = between[block[p + w + 1]];
      } else {
        upper[2 * i + 1] = between[block[std::min(p + 1, last)]];
        lower[2 * i] = between[block[std::min(p + w, last)]];
        lower[2 * i + 1] = between[block[last]];
      }
    }
    zelmora::core::PutScreenRow(x, y + 2 * j, upper.data(), 2 * w);
    zelmora::core::PutScreenRow(x, y + 2 * j + 1, lower.data(), 2 * w);
  }
  ScreenDirty = 1;
}
