/*
 * Brings font glyphs and screen cells into one row-byte form so they compare directly, and walks
 * text pixel by pixel through a callback while moving the global text cursor.
 */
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

void CharacterByCharacter(const std::string& text, bool opaque, uint16_t lastColumn,
                          const std::function<void(int x, int y, uint8_t colour)>& plot) {
  const uint8_t ink = DrawColor;
  // A glyph row is one byte, so a wider font has no bits past the eighth column.
  const int columns = FontWidth < 8 ? FontWidth : 8;
  // 300 characters draw 44, and 256 draw none.
  for (std::size_t n = 0; n < text.size() % 256; ++n) {
    const auto c = static_cast<uint8_t>(text[n]);
    // The cast turns -1 into 65535, so a negative TextX wraps too unless lastColumn is that large.
    if (static_cast<uint16_t>(TextX) > lastColumn) {
      TextX = 3;
      TextY = static_cast<int16_t>(TextY + FontHeight);
    }
    for (int i = 0; i < FontHeight && c * FontHeight + i < FontDataBytes; ++i) {
      const uint8_t bits = FontData[c * FontHeight + i];
      for (int j = 0; j < columns; ++j) {
        const bool set = (bits & (0x80 >> j)) != 0;
        if (set || opaque) plot(TextX + j, TextY + i, set ? ink : BackColor);
      }
    }
    TextX = static_cast<int16_t>(TextX + FontWidth + CharSpacing);
  }
}

}  // namespace testsupport
