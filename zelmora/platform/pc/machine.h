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

void* AllocateCardMemory(std::size_t bytes);
void FreeCardMemory(void* memory, std::size_t bytes);

struct Keystroke {
  uint8_t character, scan;
};

// Video memory starts on a page, as a card's aperture does (so on a cache line
// too: a row's stores line up with the lines and memset and memcpy into the views
// run at their full speed). Natively it is a shared mapping of its own memory file,
// so that the program's video window can map the same bytes at the window's place.
template <typename T>
struct CardMemory {
  using value_type = T;
  CardMemory() = default;
  template <typename U>
  CardMemory(const CardMemory<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateCardMemory(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { FreeCardMemory(p, n * sizeof(T)); }
  bool operator==(const CardMemory&) const = default;
};

struct Video {
  std::vector<uint8_t, CardMemory<uint8_t>> memory;  // installed bytes plus one window of padding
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

// The text screen's cursor (BIOS 02h/03h, the teletype) and what the BIOS data
// area last said of the keyboard buffer, to see what the program stored there.
struct BiosData {
  uint8_t cursorColumn = 0, cursorRow = 0;
  uint16_t head = 0x1E, tail = 0x1E;
  uint8_t attribute = 0x07;  // of the characters the teletype writes next
};

// The timer's channel 2 and port 61h: the speaker sounds while both gate bits are set.
struct SpeakerPorts {
  uint16_t divisor = 0;
  uint8_t port61 = 0;
  bool highByteNext = false;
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
// Beside the machine, not in it: a larger Machine moved every heap block after it,
// and with them the library's row copies against the card's memory.
extern BiosData biosData;
extern SpeakerPorts speakerPorts;
[[gnu::cold]] Machine& BuildFromEnvironment();

// The machine, set up from the environment on first use.
inline Machine& M() { return machine != nullptr ? *machine : BuildFromEnvironment(); }

MachineConfig ConfigFromEnvironment();  // ZELMORA_CARD and ZELMORA_HEAP; exits with a message on bad values

// One more call of a BIOS, DOS or driver function.
inline void Count(uint8_t vector, uint16_t function) { ++M().calls[(uint32_t{vector} << 16) | function]; }

void ResetVideo(Machine& m);  // power-on card: text mode, windows at 0, cleared memory
void RefreshViews();          // point the two 64 KB views at the windows' current positions
void LoadCrtc(Machine& m);    // the CRT controller registers of the current mode

// The program's video window (A000:0000): mapped at window A's place on the first
// touch after a window move or mode set, and taken away at the next one.
extern bool videoWindowLive;
[[gnu::cold]] void RetireVideoWindow();
inline void VideoWindowStale() {
  if (videoWindowLive) [[unlikely]] RetireVideoWindow();
}

// The BIOS data area (0040:0000) and the text screen (B800:0000) in real-mode memory.
uint8_t* LowMemory();
void TextScreenWrite(const char* text, std::size_t length);  // the BIOS teletype
void TextScreenClear();
void PowerOnBiosData();  // a new machine takes the area as it finds it
void PublishBiosData(Machine& m);  // the machine's state into the BIOS data area
void AbsorbBiosData(Machine& m);   // the program's stores to the keyboard buffer's head and tail
// The page's copy of the window: what the program stored goes to the card, and the
// copy is filled again (`start`: also when it was not in use yet).
void SyncVideoWindowCopy(bool start);
// A real-mode far pointer in ES:DI style: the buffer it names, or null.
void* Resolve(uint16_t segment, uint16_t offset);
// A service no model answers: the registers come back as the BIOS leaves them, and
// its name goes to standard error the first time.
void Unsupported(uint8_t vector, uint16_t function);

// The timer's channel 2 (42h, 43h) and port 61h; other ports read 0xFF and take nothing.
uint8_t SpeakerPortIn(uint16_t port);
void SpeakerPortOut(Machine& m, uint16_t port, uint8_t value);
uint32_t TicksSinceMidnight();  // the BIOS timer's count, 18.2 a second
bool CardHasMode(const Machine& m, uint16_t mode);  // a VESA mode the card lists and holds

void VideoInterrupt(RegisterBlock& regs, void* esdi);  // 0x10
void VideoBios(Machine& m, RegisterBlock& regs, void* esdi);  // 0x10 but mode set and VESA
void VesaInformation(Machine& m, RegisterBlock& regs, void* esdi);  // 4F00h and 4F03h
void KeyboardInterrupt(RegisterBlock& regs);  // 0x16
void TimeInterrupt(RegisterBlock& regs);      // 0x1A
void DosInterrupt(RegisterBlock& regs);                // 0x21
void MultiplexInterrupt(RegisterBlock& regs);          // 0x2F
void MouseInterrupt(RegisterBlock& regs);              // 0x33

}  // namespace pc::detail
