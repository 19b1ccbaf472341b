// Far pointers and real-mode memory, the memory moves of mem.h, and the far heap.
#include <cctype>
#include <cstring>

#include "dos/layer.h"
#include "zelmora/platform/platform.h"

#include <alloc.h>
#include <dos.h>
#include <mem.h>

namespace zelmora::dos {
namespace {

// Stays 0 until the first far segment or offset is taken; after that each such call replaces it.
uint16_t dataSegment = 0;

// Puts the word together from single bytes, low byte first, so an odd address needs no aligned
// access.
uint16_t Get16(const void* at) {
  const auto* bytes = static_cast<const uint8_t*>(at);
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

uint16_t DataSegment() { return dataSegment; }

}  // namespace zelmora::dos

extern "C" {

void* zelmora_far_address(unsigned short segment, unsigned short offset) {
  return platform::RealModeAddress(segment, offset);
}

// Besides giving the segment, this records it as the data segment, which a later int86 or intdos
// loads into DS and ES. The order of these calls therefore matters: the last pointer converted
// decides.
unsigned short zelmora_far_segment(const volatile void* pointer) {
  uint16_t segment = 0, offset = 0;
  platform::FarAddressOf(const_cast<const void*>(pointer), segment, offset);
  zelmora::dos::dataSegment = segment;
  return segment;
}

unsigned short zelmora_far_offset(const volatile void* pointer) {
  uint16_t segment = 0, offset = 0;
  platform::FarAddressOf(const_cast<const void*>(pointer), segment, offset);
  // Recorded here too, because a program may take only the offset before an int86 that has no
  // segment registers to pass.
  zelmora::dos::dataSegment = segment;
  return offset;
}

int peek(unsigned segment, unsigned offset) {
  // The signed cast gives the result of a 16-bit int: a stored FFFFh reads as -1, not 65535.
  return static_cast<int16_t>(
      zelmora::dos::Get16(platform::RealModeAddress(static_cast<uint16_t>(segment), static_cast<uint16_t>(offset))));
}

char peekb(unsigned segment, unsigned offset) {
  return *static_cast<const char*>(
      platform::RealModeAddress(static_cast<uint16_t>(segment), static_cast<uint16_t>(offset)));
}

void poke(unsigned segment, unsigned offset, int value) {
  auto* at = static_cast<uint8_t*>(platform::RealModeAddress(static_cast<uint16_t>(segment), static_cast<uint16_t>(offset)));
  // Low byte first, matching Get16: 0x1234 is stored as 34h, then 12h.
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
  platform::RealModeSync();  // a store to the keyboard buffer's head or tail takes effect now
}

void pokeb(unsigned segment, unsigned offset, char value) {
  *static_cast<char*>(platform::RealModeAddress(static_cast<uint16_t>(segment), static_cast<uint16_t>(offset))) = value;
  platform::RealModeSync();
}

void movedata(unsigned srcseg, unsigned srcoff, unsigned dstseg, unsigned dstoff, size_t n) {
  const void* from = platform::RealModeAddress(static_cast<uint16_t>(srcseg), static_cast<uint16_t>(srcoff));
  void* to = platform::RealModeAddress(static_cast<uint16_t>(dstseg), static_cast<uint16_t>(dstoff));
  // The two ranges may overlap, which memcpy would not allow.
  std::memmove(to, from, n);
  platform::RealModeSync();
}

// The source comes first here, the reverse of memmove's order.
void movmem(const void* src, void* dest, unsigned length) { std::memmove(dest, src, length); }

void setmem(void* dest, unsigned length, char value) { std::memset(dest, value, length); }

int zelmora_memicmp(const void* a, const void* b, size_t n) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < n; ++i) {
    // The bytes are unsigned, as tolower requires for values above 127. The sign of the first
    // difference orders the blocks: "A" against "b" gives 97 - 98 = -1.
    const int difference = std::tolower(x[i]) - std::tolower(y[i]);
    if (difference != 0) return difference;
  }
  return 0;
}

// The far heap takes blocks of 1 to 65,535 bytes: a larger request is refused with null.
void* farmalloc(unsigned long nbytes) {
  return nbytes > 0xFFFFu ? nullptr : platform::FarAlloc(static_cast<uint32_t>(nbytes));
}

void* farcalloc(unsigned long nunits, unsigned long unitsz) {
  // Dividing the limit avoids a product that could overflow: for units of 300 bytes the limit is
  // 218, so 300 units are refused. The test for 0 prevents a division by zero.
  if (unitsz != 0 && nunits > 0xFFFFu / unitsz) return nullptr;
  void* block = farmalloc(nunits * unitsz);
  if (block != nullptr) std::memset(block, 0, nunits * unitsz);
  return block;
}

void* farrealloc(void* block, unsigned long nbytes) {
  // A request that is too large returns null before the block is touched, so the caller still owns
  // the old block and must free it.
  return nbytes > 0xFFFFu ? nullptr : platform::FarRealloc(block, static_cast<uint32_t>(nbytes));
}

void farfree(void* block) { platform::FarFree(block); }

unsigned long farcoreleft(void) { return platform::FarCoreLeft(); }

unsigned long coreleft(void) { return platform::FarCoreLeft(); }

}  // extern "C"
