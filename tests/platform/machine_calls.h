// Small helpers of the platform tests: interrupt calls with a fresh register block.
#pragma once
#include <cstdint>

#include "zelmora/platform/platform.h"

namespace platformcheck {

// Calls `vector` with AX, BX, CX, DX as given and returns the registers after it.
RegisterBlock Call(uint8_t vector, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0,
                   void* esdi = nullptr);

// VESA 4F05h: places window `window` at `position` granularity units; returns AX.
uint16_t SetWindow(uint8_t window, uint16_t position);

}  // namespace platformcheck
