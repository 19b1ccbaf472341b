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

// Where tables are built while graphics is off and TmpBuffer is not taken, so a
// table can be built for off-screen use too.
uint8_t fallbackBuffer[TmpBufferSize];

inline uint8_t KindOf(uint8_t pixel) { return pixel != 0 ? HashOpaque : HashTransparent; }

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

uint16_t BuildHash(Sprite& sprite) {
  uint8_t* out = TmpBuffer != nullptr ? TmpBuffer : fallbackBuffer;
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
      uint8_t kind = KindOf(row[0]);
      uint8_t length = 1;
      for (uint16_t c = 1; c < w; ++c) {
        const uint8_t k = KindOf(row[c]);
        if (k == kind) {
          ++length;
          if (c == w - 1) break;
          if (length == 253) {
            if (!emit(252, kind)) return 0;
            length = 1;
          }
        } else {
          if (!emit(length, kind)) return 0;
          kind = k;
          length = 1;
        }
      }
      if (!emit(length, kind)) return 0;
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
  if (sprite.hashPlane == plane && sprite.hashSize != 0) return;
  sprite.hashPlane = plane;
  BuildHash(sprite);
}
