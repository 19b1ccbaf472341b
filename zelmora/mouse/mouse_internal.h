// Internals of the mouse: one driver call through VesaRegs.
#pragma once
#include <cstdint>

namespace zelmora::mouse {

// Interrupt 0x33 with AX = function; the other registers as VesaRegs holds them.
void CallDriver(uint16_t function);

}  // namespace zelmora::mouse
