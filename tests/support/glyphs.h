// Test helpers for text on the screen: glyphs as FontData holds them, and cells
// read back from the card's memory in the same form.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The 14 rows of glyph c in FontData, bit 7 for column 0.
std::vector<uint8_t> GlyphRows(uint8_t c);

// Row bytes of the 8-pixel-wide cell at (x, y) of the screen shown: bit 7 for
// column 0, set where the pixel has `colour`.
std::vector<uint8_t> CellRows(int x, int y, int rows, uint8_t colour);

// A string (its first length mod 256 bytes) as the text cursor walks it, one
// character at a time: the wrap past lastColumn, then every set bit of the glyph
// plotted at (x, y) in DrawColor and, when opaque, every clear one in BackColor;
// the cursor is left after it.
void CharacterByCharacter(const std::string& text, bool opaque, uint16_t lastColumn,
                          const std::function<void(int x, int y, uint8_t colour)>& plot);

}  // namespace testsupport
