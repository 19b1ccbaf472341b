// What the DOS layer's files share: its interrupt call and the program's data segment.
#pragma once
#include <cstdint>

#include "zelmora/platform/platform.h"

namespace zelmora::dos {

// The machine's interrupt, with the BIOS data area and the window brought up to date around it.
void Interrupt(uint8_t vector, RegisterBlock& regs);

// DS and ES for the calls that take no segment registers: the segment of the last
// pointer the program passed to FP_SEG or FP_OFF, as a small-model program's data
// segment is the one of its variables.
uint16_t DataSegment();

}  // namespace zelmora::dos
