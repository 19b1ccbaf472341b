/*
 * Puts the given values into a zeroed register block, passes it through platform::Interrupt and
 * returns what that left; SetWindow goes through Call too.
 */
#include "machine_calls.h"

namespace platformcheck {

RegisterBlock Call(uint8_t vector, uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx, void* esdi) {
  RegisterBlock regs{};
  regs.ax = ax;
  regs.bx = bx;
  regs.cx = cx;
  regs.dx = dx;
  platform::Interrupt(vector, regs, esdi);
  return regs;
}

uint16_t SetWindow(uint8_t window, uint16_t position) { return Call(0x10, 0x4F05, window, 0, position).ax; }

}  // namespace platformcheck
