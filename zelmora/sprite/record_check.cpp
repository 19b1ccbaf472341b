// The check of a record against its heap blocks, made on entry by every sprite
// routine that reads or writes a record's blocks.
#include "zelmora/platform/platform.h"
#include "zelmora/sprite/sprite_internal.h"

namespace zelmora::sprite {

bool BlockHolds(const void* block, uint32_t bytes) {
  const uint32_t known = platform::FarBytesFrom(block);
  return known == 0 || bytes <= known;
}

bool RecordFitsBlocks(const Sprite& s) {
  return BlockHolds(s.pixels, BlockBytes(s)) && (s.hashSize == 0 || BlockHolds(s.hash, uint32_t{s.hashSize} * 2));
}

}  // namespace zelmora::sprite
