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
  uint32_t bytes = 0;    // the bytes from the pointer to its block's end; 0: no block of the heap
  bool Holds(uint32_t n) const { return bytes == 0 || n <= bytes; }
};
Known known[8];

Known& Slot(const void* block) { return known[(reinterpret_cast<uintptr_t>(block) >> 4) % std::size(known)]; }

// What the heap said of the block, when it has not changed since.
const Known* Answered(const void* block) {
  const Known& k = Slot(block);
  return k.block == block && k.changes == platform::FarHeapChanges() ? &k : nullptr;
}

// A record whose blocks the heap has not answered for: out of line, so that the
// answered check needs no registers saved around a call.
[[gnu::noinline]] bool AskedFits(const Sprite& s) {
  return BlockHolds(s.pixels, BlockBytes(s)) && (s.hashSize == 0 || BlockHolds(s.hash, uint32_t{s.hashSize} * 2));
}

}  // namespace

bool BlockHolds(const void* block, uint32_t bytes) {
  Known& k = Slot(block);
  if (Answered(block) == nullptr) k = Known{block, platform::FarHeapChanges(), platform::FarBytesFrom(block)};
  return k.Holds(bytes);
}

bool RecordFitsBlocks(const Sprite& s) {
  const Known* pixels = Answered(s.pixels);
  const Known* hash = s.hashSize == 0 ? pixels : Answered(s.hash);
  if (pixels == nullptr || hash == nullptr) [[unlikely]] return AskedFits(s);
  return pixels->Holds(BlockBytes(s)) && (s.hashSize == 0 || hash->Holds(uint32_t{s.hashSize} * 2));
}

}  // namespace zelmora::sprite
