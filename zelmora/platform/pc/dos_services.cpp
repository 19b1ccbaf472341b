// DOS get-version (interrupt 0x21, AH = 30h) and the CD-ROM extension's
// installation check (interrupt 0x2F, AX = 1500h).
#include "zelmora/platform/pc/machine.h"

namespace pc::detail {

void DosInterrupt(RegisterBlock& regs) {
  const uint8_t ah = static_cast<uint8_t>(regs.ax >> 8);
  Count(0x21, ah);
  if (ah != 0x30) return;
  const MachineConfig& config = M().config;
  regs.ax = static_cast<uint16_t>((config.dosMinor << 8) | config.dosMajor);
  regs.bx = static_cast<uint16_t>(config.dosOem << 8);
  regs.cx = 0;
}

void MultiplexInterrupt(RegisterBlock& regs) {
  Count(0x2F, regs.ax);
  if (regs.ax != 0x1500) return;
  const MachineConfig& config = M().config;
  if (config.cdromCount == 0) return;  // no extension: the registers come back as they went
  regs.bx = config.cdromCount;
  regs.cx = config.cdromFirst;
}

}  // namespace pc::detail
