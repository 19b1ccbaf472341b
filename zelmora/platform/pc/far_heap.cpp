// The far heap: blocks of 1 to 65,535 bytes with DOS-like accounting (each block
// takes whole 16-byte paragraphs).
#include <cstdlib>
#include <cstring>

#include "zelmora/platform/pc/machine.h"
#include "zelmora/platform/platform.h"

namespace pc::detail {
namespace {

constexpr uint32_t kLargestBlock = 65535;

uint32_t Cost(uint32_t bytes) { return (bytes + 15) / 16 * 16; }

bool Acceptable(uint32_t bytes) { return bytes != 0 && bytes <= kLargestBlock; }

// The bytes from `at` to the end of a block, 0 when `at` lies outside it; on
// integers, as `at` may lie in no block at all.
uint32_t BytesFrom(uintptr_t at, uintptr_t start, uint32_t bytes) {
  const uintptr_t offset = at - start;
  return offset < bytes ? bytes - static_cast<uint32_t>(offset) : 0;
}

void Forget(Heap& heap, const void* block) {
  for (FoundBlock& slot : heap.found) {
    if (slot.start == reinterpret_cast<uintptr_t>(block)) slot = FoundBlock{};
  }
}

}  // namespace
}  // namespace pc::detail

namespace platform {

namespace detail {
uint32_t farHeapChanges = 1;
}  // namespace detail

void* FarAlloc(uint32_t bytes) {
  using namespace pc::detail;
  Heap& heap = M().heap;
  if (!Acceptable(bytes) || Cost(bytes) > heap.capacity - heap.used) return nullptr;
  void* block = std::malloc(bytes);
  if (block == nullptr) return nullptr;
  heap.used += Cost(bytes);
  heap.blocks.emplace(block, bytes);
  ++platform::detail::farHeapChanges;
  return block;
}

void* FarRealloc(void* block, uint32_t bytes) {
  using namespace pc::detail;
  if (block == nullptr) return FarAlloc(bytes);
  Heap& heap = M().heap;
  const auto it = heap.blocks.find(block);
  if (it == heap.blocks.end() || !Acceptable(bytes)) return nullptr;
  const uint32_t old = it->second;
  if (Cost(bytes) > heap.capacity - heap.used + Cost(old)) return nullptr;
  void* moved = std::malloc(bytes);
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, block, old < bytes ? old : bytes);
  Forget(heap, block);  // while the pointer is still a block's: after free its value is not to be used
  std::free(block);
  heap.blocks.erase(it);
  heap.blocks.emplace(moved, bytes);
  heap.used = heap.used - Cost(old) + Cost(bytes);
  ++platform::detail::farHeapChanges;
  return moved;
}

void FarFree(void* block) {
  pc::detail::Heap& heap = pc::detail::M().heap;
  const auto it = heap.blocks.find(block);
  if (it == heap.blocks.end()) return;  // null, already released, or not ours
  heap.used -= pc::detail::Cost(it->second);
  pc::detail::Forget(heap, block);
  std::free(block);
  heap.blocks.erase(it);
  ++platform::detail::farHeapChanges;
}

uint32_t FarBytesFrom(const void* at) {
  using namespace pc::detail;
  Heap& heap = M().heap;
  const auto address = reinterpret_cast<uintptr_t>(at);
  for (const FoundBlock& slot : heap.found) {
    if (const uint32_t left = BytesFrom(address, slot.start, slot.bytes); left != 0) return left;
  }
  auto it = heap.blocks.upper_bound(const_cast<void*>(at));
  if (it == heap.blocks.begin()) return 0;
  --it;
  const auto start = reinterpret_cast<uintptr_t>(it->first);
  const uint32_t left = BytesFrom(address, start, it->second);
  if (left != 0) {
    heap.found[heap.nextFound] = FoundBlock{start, it->second};
    heap.nextFound = (heap.nextFound + 1) % heap.found.size();
  }
  return left;
}

uint32_t FarCoreLeft() {
  const pc::detail::Heap& heap = pc::detail::M().heap;
  return heap.capacity - heap.used;
}

}  // namespace platform
