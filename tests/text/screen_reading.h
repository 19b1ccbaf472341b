// Reading text back from the emulated card's memory in the 640-pixel modes.
#pragma once
#include <cstdint>
#include <vector>

namespace textcheck {

// Row bytes of the 8-pixel-wide cell at (x, y): bit 7 for column 0, set where the
// pixel has `colour`.
std::vector<uint8_t> CellRows(int x, int y, int rows, uint8_t colour);

// Pixels of `colour` in the rectangle [x0, x1) x [y0, y1).
int CountColour(int x0, int y0, int x1, int y1, uint8_t colour);

// FNV-1a of the pixel bytes of the rectangle [x0, x1) x [y0, y1), row after row.
uint64_t RegionHash(int x0, int y0, int x1, int y1);

}  // namespace textcheck
