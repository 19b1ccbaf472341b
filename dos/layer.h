// What the DOS layer's files share: its interrupt call and the program's data segment.
#pragma once
#include <cstdint>

#include "zelmora/platform/platform.h"

namespace zelmora::dos {

// The machine's interrupt, with the BIOS data area and the window brought up to date around it.
void Interrupt(uint8_t vector, RegisterBlock& regs);

// Interrupt `vector` with AH = `function` and every other register 0: the registers after it.
inline RegisterBlock CallFunction(uint8_t vector, uint8_t function) {
  RegisterBlock regs{};
  regs.ax = static_cast<uint16_t>(function << 8);
  Interrupt(vector, regs);
  return regs;
}

// The BIOS tick count since midnight: interrupt 1Ah, function 0.
inline uint32_t BiosTicks() {
  const RegisterBlock regs = CallFunction(0x1A, 0);
  return uint32_t{regs.cx} << 16 | regs.dx;
}

// DS and ES for the calls that take no segment registers: the segment of the last
// pointer the program passed to FP_SEG or FP_OFF, as a small-model program's data
// segment is the one of its variables.
uint16_t DataSegment();

}  // namespace zelmora::dos
