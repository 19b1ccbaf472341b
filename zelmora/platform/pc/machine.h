// The emulated PC's state behind platform.h and pc.h: one machine per process,
// built from the environment on first use or by pc::Configure.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace pc::detail {

constexpr uint32_t kViewBytes = 65536;
constexpr uint32_t kDefaultHeapBytes = 560000;
constexpr uint16_t kMouseNeutralSpeed = 64;  // driver speed at which motion is not scaled
// 4F05h is counted in platform::detail::windows, where the inline window move counts it.
constexpr uint32_t kWindowCallKey = 0x104F05;

struct Keystroke {
  uint8_t character, scan;
};

// Video memory starts on a cache line, as a card's aperture starts on a page: a
// row's stores then line up with the lines as they would on a plain buffer, and
// the C library's memset and memcpy into the views run at their full speed.
template <typename T>
struct LineAligned {
  using value_type = T;
  static constexpr std::align_val_t kLine{64};
  LineAligned() = default;
  template <typename U>
  LineAligned(const LineAligned<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kLine)); }
  void deallocate(T* p, std::size_t) { ::operator delete(p, kLine); }
  bool operator==(const LineAligned&) const = default;
};

struct Video {
  std::vector<uint8_t, LineAligned<uint8_t>> memory;  // installed bytes plus one window of padding
  uint16_t mode = 3;
  bool vesaMode = false;           // a 4F02h set succeeded and no BIOS mode came since
  uint16_t lastSetStatus = 0x014F;  // what 4F05h answers outside a VESA mode
  std::array<uint8_t, 25> crtc{};
  uint8_t crtcIndex = 0;  // the window positions are platform::detail::windows.position
  uint64_t statusReads = 0;
  uint32_t paddingDirtyEnd = 0;  // end of the padding that the write view may have written
  // The card's windows as its configuration fixes them, looked up once at power-on:
  // a window move then reads no configuration.
  uint32_t unitBytes = 0;            // granularity: bytes per window position
  std::array<bool, 2> exists{};      // window A, B
  bool writable = false;             // window A can be written
  int readWindow = 0;                // B when it is readable, else A
  bool readable = false;             // that window can be read
};

struct DacState {
  std::array<uint8_t, 768> entries{};
  uint32_t generation = 0;
  uint8_t writeIndex = 0, writeComponent = 0;
  std::array<uint8_t, 3> latch{};
  uint8_t readIndex = 0, readComponent = 0;
  bool readMode = false;
};

struct Keyboard {
  std::array<Keystroke, 16> ring{};
  int head = 0, count = 0;
  int pendingScan = -1;  // second read of an extended key still to come
};

struct Mouse {
  int32_t x = 320, y = 100;  // driver units: quarter pixels across, pixels down
  int32_t minX = 0, maxX = 639, minY = 0, maxY = 199;
  uint16_t hSpeed = kMouseNeutralSpeed, vSpeed = kMouseNeutralSpeed, threshold = 64;
  int32_t restX = 0, restY = 0;  // scaled motion below one driver unit, kept for the next move
  uint8_t buttons = 0;
};

// A block found by address, kept so that the next look-ups in it skip the map.
struct FoundBlock {
  uintptr_t start = 0;
  uint32_t bytes = 0;  // 0: an empty slot
};

struct Heap {
  uint32_t capacity = kDefaultHeapBytes;
  uint32_t used = 0;
  std::map<void*, uint32_t> blocks;  // block -> requested bytes, in address order
  // Every sprite routine asks for the blocks of its record on entry, most often
  // the same few in a row; a slot is cleared when its block is released or moved.
  std::array<FoundBlock, 4> found{};
  uint32_t nextFound = 0;
};

struct Machine {
  MachineConfig config;
  Video video;
  DacState dac;
  Keyboard keyboard;
  Mouse mouse;
  Heap heap;
  uint16_t speakerHz = 0;
  uint32_t randNext = 1;
  std::string console;
  std::unordered_map<uint32_t, uint32_t> calls;  // (vector << 16 | function) -> calls
};

extern Machine* machine;  // null until first use
[[gnu::cold]] Machine& BuildFromEnvironment();

// The machine, set up from the environment on first use.
inline Machine& M() { return machine != nullptr ? *machine : BuildFromEnvironment(); }

MachineConfig ConfigFromEnvironment();  // ZELMORA_CARD and ZELMORA_HEAP; exits with a message on bad values

// One more call of a BIOS, DOS or driver function.
inline void Count(uint8_t vector, uint16_t function) { ++M().calls[(uint32_t{vector} << 16) | function]; }

void ResetVideo(Machine& m);  // power-on card: text mode, windows at 0, cleared memory
void RefreshViews();          // point the two 64 KB views at the windows' current positions
void LoadCrtc(Machine& m);    // the CRT controller registers of the current mode

void VideoInterrupt(RegisterBlock& regs, void* esdi);  // 0x10
void DosInterrupt(RegisterBlock& regs);                // 0x21
void MultiplexInterrupt(RegisterBlock& regs);          // 0x2F
void MouseInterrupt(RegisterBlock& regs);              // 0x33

}  // namespace pc::detail
