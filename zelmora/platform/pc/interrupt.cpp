// Software interrupts: each vector goes to the device model that answers it.
#include "zelmora/platform/pc/machine.h"
#include "zelmora/platform/platform.h"

namespace platform::detail {

void AnyInterrupt(uint8_t vector, RegisterBlock& regs, void* esdi) {
  switch (vector) {
    case 0x10: pc::detail::VideoInterrupt(regs, esdi); break;
    case 0x21: pc::detail::DosInterrupt(regs); break;
    case 0x2F: pc::detail::MultiplexInterrupt(regs); break;
    case 0x33: pc::detail::MouseInterrupt(regs); break;
    case 0x16: pc::detail::KeyboardInterrupt(regs); break;
    case 0x1A: pc::detail::TimeInterrupt(regs); break;
    default:
      pc::detail::Count(vector, regs.ax);
      pc::detail::Unsupported(vector, regs.ax);
      break;
  }
}

}  // namespace platform::detail
