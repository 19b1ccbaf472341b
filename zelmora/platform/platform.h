// The PC as the library sees it: the only header the library uses to reach the
// machine. Interrupts with a register block, I/O ports, the two 64 KB views of
// video memory, the BIOS keyboard, the far heap, the clock, the speaker, exit,
// the C library's random numbers and the text console.
#pragma once
#include <cstddef>
#include <cstdint>

// The register block of a software interrupt: 16 bits each, in this order.
struct RegisterBlock {
  uint16_t ax, bx, cx, dx, bp, si, di, ds, es, flags;
};

namespace platform {

namespace detail {
// The card's windows as a window move sees them. The machine keeps `setInline`
// current at every mode set and every window call: the positions of window A
// whose set needs nothing but new views (A writable, its view inside installed
// memory, the padding behind memory clean); 0 sends every set the whole way.
struct Windows {
  uint8_t* writeView;
  const uint8_t* readView;
  uint8_t* memory;         // video memory at position 0
  uint32_t unitBytes;      // bytes per window position
  uint32_t setInline;      // positions of A below this are set inline
  bool readThroughA;       // the read view is window A's
  uint16_t position[2];    // of A and B
  uint32_t windowCalls;    // 4F05h calls since the last count reset
};
extern Windows windows;

[[gnu::cold]] void AnyInterrupt(uint8_t vector, RegisterBlock& regs, void* esdi);
// 4F05h the whole way: apart from AnyInterrupt, so that drawing, which makes no
// other call, is seen by the page's build to reach no wait.
[[gnu::cold]] void WindowCall(RegisterBlock& regs);
}  // namespace detail

// Software interrupt `vector` (0x10 video BIOS and VESA, 0x21 DOS, 0x2F
// multiplex, 0x33 mouse driver). `esdi` is the far buffer that ES:DI would
// point at (the 256-byte mode information block of VESA 4F01h); null otherwise.
// Inline for the call drawing makes all the time, 4F05h setting window A's position.
inline void Interrupt(uint8_t vector, RegisterBlock& regs, void* esdi = nullptr) {
  detail::Windows& w = detail::windows;
  if (vector == 0x10 && regs.ax == 0x4F05 && regs.bx == 0 && regs.dx < w.setInline) [[likely]] {
    // The status first, beside the window number the caller just stored: one store for both.
    const uint16_t position = regs.dx;
    regs.ax = 0x004F;
    ++w.windowCalls;
    w.position[0] = position;
    uint8_t* view = w.memory + std::size_t{w.unitBytes} * position;
    w.writeView = view;
    if (w.readThroughA) w.readView = view;
    return;
  }
  if (vector == 0x10 && regs.ax == 0x4F05) [[likely]] return detail::WindowCall(regs);
  detail::AnyInterrupt(vector, regs, esdi);
}

uint8_t PortIn(uint16_t port);                 // 0x3C7-0x3C9 DAC, 0x3DA status, 0x3D5 CRTC
void PortOut(uint16_t port, uint8_t value);

// Video memory through the write window (A) and the read window (B when the card
// has a readable window B, else A), each 65,536 bytes at its programmed position.
// Both pointers stay valid until the next window call or mode set.
inline uint8_t* WriteView() { return detail::windows.writeView; }
inline const uint8_t* ReadView() { return detail::windows.readView; }

bool KeyAvailable();      // BIOS: a keystroke is waiting
uint8_t ReadKeyNoEcho();  // BIOS: next character; 0 then the scan code for extended keys

// Far heap. Blocks of 1..65,535 bytes; 0 bytes or more than 65,535 is refused with null.
void* FarAlloc(uint32_t bytes);
void* FarRealloc(void* block, uint32_t bytes);  // null when refused; the block stays
void FarFree(void* block);                      // null is ignored
uint32_t FarCoreLeft();                         // free bytes of the far heap
// Bytes from `at` to the end of the far-heap block that holds it, as the heap's
// block headers tell; 0 when `at` lies in no block of the far heap.
uint32_t FarBytesFrom(const void* at);
namespace detail {
extern uint32_t farHeapChanges;
}  // namespace detail
// Counts the far heap's changes (a block taken, moved or released, a new machine):
// what FarBytesFrom said of a pointer holds while this stays the same. Never 0.
inline uint32_t FarHeapChanges() { return detail::farHeapChanges; }

struct TimeOfDay {
  uint8_t hour, minute, second, hundredths;
};
TimeOfDay GetTimeOfDay();
void Delay(uint16_t ms);
void SoundOn(uint16_t hz);  // speaker tone
void SoundOff();

[[noreturn]] void Exit(int code);  // flushes the console, then ends the program

// A message window opened: its kind ("ERROR", "FATAL") and text, for a front end
// that has no person watching the screen (headless runs write it to stderr).
void Notice(const char* kind, const char* text);

int Rand();  // the C standard's example generator, 0..32767, unseeded

// The text console: what the program prints in text mode. Goes to standard
// output and to the emulated screen's console.
void ConsoleWrite(const char* text, std::size_t length);
int ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
