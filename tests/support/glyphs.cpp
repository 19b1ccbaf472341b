#include "support/glyphs.h"

#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace testsupport {

std::vector<uint8_t> GlyphRows(uint8_t c) {
  const uint8_t* rows = FontData + c * 14;
  return std::vector<uint8_t>(rows, rows + 14);
}

std::vector<uint8_t> CellRows(int x, int y, int rows, uint8_t colour) {
  std::vector<uint8_t> out(rows);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < 8; ++j)
      if (VideoPixel(x + j, y + i) == colour) out[i] |= static_cast<uint8_t>(0x80 >> j);
  return out;
}

}  // namespace testsupport
