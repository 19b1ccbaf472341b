// Building a plane's hash table: the runs of opaque and transparent pixels of
// every row, cut into pieces of at most 252 pixels (253 where a piece ends a row).
#include <cstring>

#include "zelmora/core/graphstate.h"
#include "zelmora/platform/platform.h"
#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/text/message.h"

namespace zelmora::sprite {
namespace {

// The end of the run of `opaque` pixels that starts at c: eight pixels at a time
// while a whole word is of the run's kind, then pixel by pixel.
uint32_t RunEnd(const uint8_t* row, uint32_t c, uint32_t w, bool opaque) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  for (uint64_t v; c + 8 <= w; c += 8) {
    std::memcpy(&v, row + c, 8);
    const bool allOfKind = opaque ? ((v - kOnes) & ~v & kHighs) == 0 : v == 0;
    if (!allOfKind) break;
  }
  while (c < w && (row[c] != 0) == opaque) ++c;
  return c;
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

uint16_t BuildHash(Sprite& sprite) {
  if (!RecordFitsBlocks(sprite)) return 0;
  uint8_t* out = WorkBuffer();
  uint32_t pos = 0;
  auto emit = [out, &pos](uint8_t length, uint8_t kind) {
    if (pos >= HashMaxBytes) {
      ShowError("Small TMP Buffer", ErrorFatal);
      return false;
    }
    out[pos++] = length;
    out[pos++] = kind;
    return true;
  };
  const uint16_t w = sprite.width;
  if (HasPlane(sprite, sprite.hashPlane) && w > 0) {
    const uint8_t* row = PlaneStart(sprite, sprite.hashPlane);
    for (uint8_t r = 0; r < sprite.height; ++r, row += w) {
      for (uint32_t c = 0; c < w;) {
        const bool opaque = row[c] != 0;
        const uint32_t start = c;
        c = RunEnd(row, c, w, opaque);
        // Pieces of 252; the piece that ends the row may take a 253rd pixel.
        const uint32_t longest = c == w ? 253 : 252;
        const uint8_t kind = opaque ? HashOpaque : HashTransparent;
        uint32_t rest = c - start;
        for (; rest > longest; rest -= 252) {
          if (!emit(252, kind)) return 0;
        }
        if (!emit(static_cast<uint8_t>(rest), kind)) return 0;
      }
    }
  }
  FreeHash(sprite);
  // A plane with no pixels (or one the sprite does not have) gets no table.
  if (pos == 0) return 0;
  auto* block = static_cast<uint8_t*>(platform::FarAlloc(pos));
  if (block == nullptr) {
    ShowError("No memory to HASH table...", ErrorFatal);
    return 0;
  }
  std::memcpy(block, out, pos);
  sprite.hash = block;
  sprite.hashSize = static_cast<uint16_t>(pos / 2);
  return sprite.hashSize;
}

void SelectHash(uint8_t plane, Sprite& sprite) {
  if (!RecordFitsBlocks(sprite) || (sprite.hashPlane == plane && sprite.hashSize != 0)) return;
  sprite.hashPlane = plane;
  BuildHash(sprite);
}
