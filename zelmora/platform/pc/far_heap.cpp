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

}  // namespace
}  // namespace pc::detail

namespace platform {

void* FarAlloc(uint32_t bytes) {
  using namespace pc::detail;
  Heap& heap = M().heap;
  if (!Acceptable(bytes) || Cost(bytes) > heap.capacity - heap.used) return nullptr;
  void* block = std::malloc(bytes);
  if (block == nullptr) return nullptr;
  heap.used += Cost(bytes);
  heap.blocks.emplace(block, bytes);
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
  std::free(block);
  heap.blocks.erase(it);
  heap.blocks.emplace(moved, bytes);
  heap.used = heap.used - Cost(old) + Cost(bytes);
  return moved;
}

void FarFree(void* block) {
  pc::detail::Heap& heap = pc::detail::M().heap;
  const auto it = heap.blocks.find(block);
  if (it == heap.blocks.end()) return;  // null, already released, or not ours
  heap.used -= pc::detail::Cost(it->second);
  std::free(block);
  heap.blocks.erase(it);
}

uint32_t FarBytesFrom(const void* at) {
  const auto& blocks = pc::detail::M().heap.blocks;
  auto it = blocks.upper_bound(const_cast<void*>(at));
  if (it == blocks.begin()) return 0;
  --it;
  const auto* start = static_cast<const uint8_t*>(it->first);
  const auto* p = static_cast<const uint8_t*>(at);
  // Within the block by address arithmetic on integers: `at` may lie in no block.
  const auto offset = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(start);
  return offset < it->second ? it->second - static_cast<uint32_t>(offset) : 0;
}

uint32_t FarCoreLeft() {
  const pc::detail::Heap& heap = pc::detail::M().heap;
  return heap.capacity - heap.used;
}

}  // namespace platform
