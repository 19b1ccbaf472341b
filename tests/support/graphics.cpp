#include "support/graphics.h"

#include "zelmora/zelmora.h"

namespace testsupport {

void StartGraphics(uint16_t mode, const pc::MachineConfig& machine) {
  pc::Configure(machine);
  DiagnosticMode = 0;
  SetVideoMode(mode);
}

uint8_t VideoPixel(int x, int y, int width) {
  return pc::VideoMemory()[static_cast<std::size_t>(y) * width + x];
}

}  // namespace testsupport
