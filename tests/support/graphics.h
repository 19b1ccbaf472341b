// Test helpers: start graphics on a chosen emulated card without the key waits.
#pragma once
#include <cstdint>

#include "zelmora/platform/pc.h"

namespace testsupport {

// Configures the emulated PC with `machine`, clears DiagnosticMode (no key wait,
// no heap check) and starts graphics in `mode`.
void StartGraphics(uint16_t mode, const pc::MachineConfig& machine = {});

// The byte of pixel (x, y) in the card's memory: linear offset y * width + x.
uint8_t VideoPixel(int x, int y, int width = 640);

}  // namespace testsupport
