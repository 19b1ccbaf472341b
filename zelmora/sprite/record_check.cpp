// The check of a record against its heap blocks, made on entry by every sprite
// routine that reads or writes a record's blocks.
#include <cstdint>
#include <iterator>

#include "zelmora/platform/platform.h"
#include "zelmora/sprite/sprite_internal.h"

namespace zelmora::sprite {

namespace {

// What the heap said of a pointer, kept while the heap has not changed since: the
// puts of a frame check the same few records again and again.
struct Known {
  const void* block = nullptr;
  uint32_t changes = 0;  // the heap's change count when asked (0: never asked)
  uint32_t bytes = 0;
};
Known known[8];

}  // namespace

bool BlockHolds(const void* block, uint32_t bytes) {
  Known& k = known[(reinterpret_cast<uintptr_t>(block) >> 4) % std::size(known)];
  if (k.block != block || k.changes != platform::FarHeapChanges()) {
    k = Known{block, platform::FarHeapChanges(), platform::FarBytesFrom(block)};
  }
  return k.bytes == 0 || bytes <= k.bytes;
}

bool RecordFitsBlocks(const Sprite& s) {
  return BlockHolds(s.pixels, BlockBytes(s)) && (s.hashSize == 0 || BlockHolds(s.hash, uint32_t{s.hashSize} * 2));
}

}  // namespace zelmora::sprite
