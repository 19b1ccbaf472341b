// The check of a record against its heap blocks, made on entry by every sprite
// routine that reads or writes a record's blocks.
#include <cstdint>

#include "zelmora/platform/platform.h"
#include "zelmora/sprite/sprite_internal.h"

namespace zelmora::sprite {

KnownRecord knownRecords[8];

namespace {

// What the far heap said of a block, kept while the heap has not changed since: a
// record that changed is mostly on the blocks it had.
struct KnownBlock {
  const void* block = nullptr;
  uint32_t changes = 0;  // the heap's change count when asked (0: never asked)
  uint32_t bytes = 0;    // the bytes from the pointer to its block's end; 0: no block of the heap
};
KnownBlock knownBlocks[8];

}  // namespace

bool BlockHolds(const void* block, uint32_t bytes) {
  KnownBlock& k = knownBlocks[(reinterpret_cast<uintptr_t>(block) >> 4) % 8];
  if (k.block != block || k.changes != platform::FarHeapChanges()) {
    k = KnownBlock{block, platform::FarHeapChanges(), platform::FarBytesFrom(block)};
  }
  return k.bytes == 0 || bytes <= k.bytes;
}

bool CheckedFits(const Sprite& s) {
  const bool fits = BlockHolds(s.pixels, BlockBytes(s)) && (s.hashSize == 0 || BlockHolds(s.hash, uint32_t{s.hashSize} * 2));
  if (fits) RecordSlot(s) = KnownRecord{s.pixels, s.hash, RecordShape(s), platform::FarHeapChanges()};
  return fits;
}

}  // namespace zelmora::sprite
