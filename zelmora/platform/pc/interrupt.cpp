// Software interrupts: each vector goes to the device model that answers it.
#include "zelmora/platform/pc/machine.h"
#include "zelmora/platform/platform.h"

namespace platform {

namespace {

[[gnu::noinline]] void OtherInterrupt(uint8_t vector, RegisterBlock& regs) {
  switch (vector) {
    case 0x21: pc::detail::DosInterrupt(regs); break;
    case 0x2F: pc::detail::MultiplexInterrupt(regs); break;
    case 0x33: pc::detail::MouseInterrupt(regs); break;
    default: pc::detail::Count(vector, regs.ax); break;
  }
}

}  // namespace

void Interrupt(uint8_t vector, RegisterBlock& regs, void* esdi) {
  // The video BIOS first, by itself: every window move of the drawing comes this way.
  if (vector == 0x10) [[likely]] {
    pc::detail::VideoInterrupt(regs, esdi);
  } else {
    OtherInterrupt(vector, regs);
  }
}

}  // namespace platform
