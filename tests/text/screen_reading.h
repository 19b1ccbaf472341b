// Reading text back from the emulated card's memory, on the screen shown.
#pragma once
#include <cstdint>
#include <vector>

namespace textcheck {

// Pixels of `colour` in the rectangle [x0, x1) x [y0, y1).
int CountColour(int x0, int y0, int x1, int y1, uint8_t colour);

}  // namespace textcheck
