// The PC as the library sees it: the only header the library uses to reach the
// machine. Interrupts with a register block, I/O ports, the two 64 KB views of
// video memory and the far heap's block facts, beside the services a program may
// call too (services.h: the BIOS keyboard, the far heap, the clock, the speaker,
// exit, random numbers and the text console).
#pragma once
#include <bit>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "zelmora/platform/registers.h"
#include "zelmora/platform/services.h"

namespace platform {

namespace detail {
// The card's windows as a window move sees them. The machine keeps `setInline`
// current at every mode set and every window call: the positions of window A
// whose set needs nothing but new views (A writable, its view inside installed
// memory, the padding behind memory clean), never more than kInlinePositions;
// 0 sends every set the whole way, as while the program's video window is mapped,
// which the whole way takes down. The fields a window move writes share one line.
struct Windows {
  uint8_t* writeView;
  const uint8_t* readView;
  uint32_t windowCalls;    // 4F05h calls since the last count reset
  uint32_t setInline;      // positions of A below this are set inline
  bool readThroughA;       // the read view is window A's
  uint16_t position[2];    // of A and B
};
extern Windows windows;
constexpr uint32_t kInlinePositions = 256;
// Window A's view at each position below setInline: a move looks it up, no product.
extern uint8_t* inlineViews[kInlinePositions];

// Window A shown at `position` (below setInline) as the machine shows it: the
// count, the position and the views; returns the new write view.
inline uint8_t* MoveWindowA(uint32_t position) {
  Windows& w = windows;
  ++w.windowCalls;
  w.position[0] = static_cast<uint16_t>(position);
  uint8_t* const view = inlineViews[position];
  w.writeView = view;
  if (w.readThroughA) w.readView = view;
  return view;
}

// `ifMoved` or `kept`, each choice on its own so that the compiler makes none of
// them a branch on `moves`.
template <typename T>
T Choose(bool moves, T ifMoved, T kept) {
#if defined(__clang__)
  return __builtin_unpredictable(moves) ? ifMoved : kept;
#else
  asm("" : "+r"(moves));
  return moves ? ifMoved : kept;
#endif
}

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
    detail::MoveWindowA(position);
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
// Positions of window A below this are set by Interrupt inline, as cheaply as a
// store: a caller may make such a 4F05h call itself; 0 when none is.
inline uint32_t InlineWindowPositions() { return detail::windows.setInline; }

static_assert(std::endian::native == std::endian::little, "AX and BX are stored as one little-endian word");
// The 4F05h call "window A to `position`" with `regs` as its register block, for
// a position below InlineWindowPositions(): the same machine, registers and status
// after it as Interrupt gives, without the checks; returns the new write view.
inline uint8_t* SetWindowAInline(RegisterBlock& regs, uint32_t position) {
  const uint32_t status = 0x004F;  // AX 004Fh and BX 0 in one store
  std::memcpy(&regs.ax, &status, sizeof status);
  regs.dx = static_cast<uint16_t>(position);
  return detail::MoveWindowA(position);
}

// The same call made only when `moves`, with no branch on it: every store is made,
// each with the value it already has when nothing moves. Returns the write view.
inline uint8_t* SetWindowAInlineIf(bool moves, RegisterBlock& regs, uint32_t position) {
  using detail::Choose;
  detail::Windows& w = detail::windows;
  uint8_t* const view = Choose(moves, detail::inlineViews[position], w.writeView);
  uint32_t axbx;
  std::memcpy(&axbx, &regs.ax, sizeof axbx);
  axbx = Choose<uint32_t>(moves, 0x004F, axbx);
  std::memcpy(&regs.ax, &axbx, sizeof axbx);
  regs.dx = Choose(moves, static_cast<uint16_t>(position), regs.dx);
  w.windowCalls += moves;
  w.position[0] = Choose(moves, static_cast<uint16_t>(position), w.position[0]);
  w.writeView = view;
  if (w.readThroughA) w.readView = Choose(moves, static_cast<const uint8_t*>(view), w.readView);
  return view;
}

// 4F05h calls the machine has counted since its counts were last reset.
inline uint32_t WindowCallsCounted() { return detail::windows.windowCalls; }

// Real-mode memory as a DOS program reaches it: A000:0000 the video window (the
// card's bytes at window A's place, following every window move), B800:0000 the
// text screen, 0040:0000 the BIOS data area, and the program's own buffers under
// the segments FarAddressOf gave them. Touching any other address ends the program
// with a message naming it.
uint8_t* VideoWindowBase();  // A000:0000, the same for the whole run
void* RealModeAddress(uint16_t segment, uint16_t offset);
void FarAddressOf(const void* at, uint16_t& segment, uint16_t& offset);
// The BIOS data area catches up with the machine, and what the program stored in
// it (the keyboard buffer's head and tail) takes effect.
void RealModeSync();

// Bytes from `at` to the end of the far-heap block that holds it, as the heap's
// block headers tell; 0 when `at` lies in no block of the far heap.
uint32_t FarBytesFrom(const void* at);
namespace detail {
extern uint32_t farHeapChanges;
}  // namespace detail
// Counts the far heap's changes (a block taken, moved or released, a new machine):
// what FarBytesFrom said of a pointer holds while this stays the same. Never 0.
inline uint32_t FarHeapChanges() { return detail::farHeapChanges; }

// A message window opened: its kind ("ERROR", "FATAL") and text, for a front end
// that has no person watching the screen (headless runs write it to stderr).
void Notice(const char* kind, const char* text);

void SeedRand(uint32_t seed);  // the generator of Rand started from `seed`
int ConsoleVprintf(const char* format, std::va_list args);  // ConsolePrintf of a va_list
void ConsoleClear();                        // blank, the cursor home: the front ends start over
void ConsoleAttribute(uint8_t attribute);  // colours of the text screen's next characters

}  // namespace platform
