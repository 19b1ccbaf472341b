// Test helpers for text on the screen: glyphs as FontData holds them, and cells
// read back from the card's memory in the same form.
#pragma once
#include <cstdint>
#include <vector>

namespace testsupport {

// The 14 rows of glyph c in FontData, bit 7 for column 0.
std::vector<uint8_t> GlyphRows(uint8_t c);

// Row bytes of the 8-pixel-wide cell at (x, y) of the screen shown: bit 7 for
// column 0, set where the pixel has `colour`.
std::vector<uint8_t> CellRows(int x, int y, int rows, uint8_t colour);

}  // namespace testsupport
