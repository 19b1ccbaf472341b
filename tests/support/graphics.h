// Test helpers: start graphics on a chosen emulated card without the key waits,
// and read the screen back from the card's memory.
#pragma once
#include <cstdint>
#include <set>
#include <utility>

#include "zelmora/platform/pc.h"

namespace testsupport {

// Configures the emulated PC with `machine`, clears DiagnosticMode (no key wait,
// no heap check) and starts graphics in `mode`.
void StartGraphics(uint16_t mode, const pc::MachineConfig& machine = {});

// The byte of pixel (x, y) in the card's memory: linear offset y * width + x.
uint8_t VideoPixel(int x, int y, int width = 640);

// Every visible byte of the 640x480 screen set to colour, straight in the card.
void FillScreen(uint8_t colour);

using PixelSet = std::set<std::pair<int, int>>;

// Every (x, y) of a width x height screen whose byte in the card's memory is not 0.
PixelSet LitPixels(int width = 640, int height = 480);

}  // namespace testsupport
