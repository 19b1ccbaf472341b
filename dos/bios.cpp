// The BIOS keyboard, tick count and memory size as bios.h gives them.
#include "dos/layer.h"
#include "zelmora/platform/platform.h"

#include <bios.h>

namespace zelmora::dos {
namespace {

constexpr uint16_t kZeroFlag = 0x40;

// Interrupt 0x16 function `function`: AX, or 0 for a check that found no key.
unsigned Keyboard(unsigned function) {
  const RegisterBlock regs = CallFunction(0x16, static_cast<uint8_t>(function));
  const bool check = (function & 0x0F) == 1;
  if (check && (regs.flags & kZeroFlag) != 0) return 0;
  if ((function & 0x0F) == 2) return regs.ax & 0xFF;
  return regs.ax;
}

}  // namespace
}  // namespace zelmora::dos

extern "C" {

int bioskey(int cmd) { return static_cast<int>(zelmora::dos::Keyboard(static_cast<unsigned>(cmd) & 0x03)); }

unsigned _bios_keybrd(unsigned cmd) { return zelmora::dos::Keyboard(cmd & 0x13); }

long biostime(int cmd, long newtime) {
  (void)newtime;  // the clock is the front end's: it cannot be set
  if (cmd != 0) return 0;
  return static_cast<long>(zelmora::dos::BiosTicks());
}

unsigned _bios_timeofday(unsigned cmd, long* timep) {
  if (cmd == _TIME_GETCLOCK) *timep = biostime(0, 0);
  return 0;
}

int biosmemory(void) { return 640; }

unsigned _bios_memsize(void) { return 640; }

}  // extern "C"
