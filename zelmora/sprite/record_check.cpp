// The check of a record against its heap blocks, made on entry by every sprite
// routine that reads or writes a record's blocks.
#include <cstdint>

#include "zelmora/platform/platform.h"
#include "zelmora/sprite/sprite_internal.h"

namespace zelmora::sprite {

KnownBlock knownBlocks[8];

bool BlockHolds(const void* block, uint32_t bytes) {
  KnownBlock& k = KnownSlot(block);
  if (Answered(block) == nullptr) k = KnownBlock{block, platform::FarHeapChanges(), platform::FarBytesFrom(block)};
  return k.Holds(bytes);
}

bool AskedFits(const Sprite& s) {
  return BlockHolds(s.pixels, BlockBytes(s)) && (s.hashSize == 0 || BlockHolds(s.hash, uint32_t{s.hashSize} * 2));
}

}  // namespace zelmora::sprite
