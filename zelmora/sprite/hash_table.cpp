// Building a plane's hash table: the runs of opaque and transparent pixels of
// every row, cut into pieces of at most 252 pixels (253 where a piece ends a row).
#include <bit>
#include <cstring>

#include "zelmora/core/graphstate.h"
#include "zelmora/platform/platform.h"
#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/text/message.h"

namespace zelmora::sprite {
namespace {

// Bit i set where pixel i of the n (1..64) at `p` is not 0: eight pixels a word,
// each byte's "not 0" gathered into one bit by a multiply.
uint64_t OpaqueBits(const uint8_t* p, uint32_t n) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kGather = 0x0102040810204080ull;
  uint64_t bits = 0;
  uint32_t k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t v;
    std::memcpy(&v, p + k, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    const uint64_t high = (((v & kLow7) + kLow7) | v) & ~kLow7;  // each byte's top bit: not 0
    bits |= (((high >> 7) * kGather) >> 56) << k;
  }
  for (; k < n; ++k) bits |= uint64_t{p[k] != 0} << k;
  return bits;
}

// Calls end(column) for every column of the row of w pixels where a run ends
// before the row's end: where a pixel's kind differs from its left neighbour's.
// A whole word of columns is asked at a time, so short runs cost no branch each.
template <typename End>
bool ForEachRunEnd(const uint8_t* row, uint32_t w, End end) {
  uint64_t before = row[0] != 0;  // the first pixel starts a run, ends none
  for (uint32_t base = 0; base < w; base += 64) {
    const uint32_t n = w - base < 64 ? w - base : 64;
    const uint64_t bits = OpaqueBits(row + base, n);
    uint64_t ends = (bits ^ (bits << 1 | before)) & (n == 64 ? ~0ull : (1ull << n) - 1);
    before = bits >> 63;
    for (; ends != 0; ends &= ends - 1) {
      if (!end(base + static_cast<uint32_t>(std::countr_zero(ends)))) return false;
    }
  }
  return true;
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

uint16_t BuildHash(Sprite* sprite) {
  if (!RecordFitsBlocks(*sprite)) return 0;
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
  const uint16_t w = sprite->width;
  if (HasPlane(*sprite, sprite->hashPlane) && w > 0) {
    const uint8_t* row = PlaneStart(*sprite, sprite->hashPlane);
    // A run of `rest` pixels in pieces of 252; the piece that ends the row may take a 253rd.
    auto pieces = [&emit](uint32_t rest, bool opaque, uint32_t longest) {
      const uint8_t kind = opaque ? HashOpaque : HashTransparent;
      for (; rest > longest; rest -= 252) {
        if (!emit(252, kind)) return false;
      }
      return emit(static_cast<uint8_t>(rest), kind);
    };
    for (uint8_t r = 0; r < sprite->height; ++r, row += w) {
      uint32_t start = 0;
      bool opaque = row[0] != 0;
      const bool ended = ForEachRunEnd(row, w, [&](uint32_t end) {
        if (!pieces(end - start, opaque, 252)) return false;
        start = end;
        opaque = !opaque;
        return true;
      });
      if (!ended || !pieces(w - start, opaque, 253)) return 0;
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
  sprite->hash = block;
  sprite->hashSize = static_cast<uint16_t>(pos / 2);
  return sprite->hashSize;
}

void SelectHash(uint8_t plane, Sprite* sprite) {
  if (!RecordFitsBlocks(*sprite) || (sprite->hashPlane == plane && sprite->hashSize != 0)) return;
  sprite->hashPlane = plane;
  BuildHash(sprite);
}
