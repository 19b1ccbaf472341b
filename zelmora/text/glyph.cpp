// Glyphs at the text cursor: one pixel per set bit, with the wrap at the right edge.
#include <cstring>

#include "zelmora/core/bank.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/text/font.h"

namespace zelmora::text {
namespace {

constexpr uint16_t kWrapMargin = 8;  // whatever FontWidth is
constexpr int16_t kLeftMargin = 3;   // TextX after a wrap
constexpr uint8_t kRowBits = 8;

// Draws glyph c at the cursor and advances it. A cell wider than a row byte draws
// only its 8 columns, and rows that would lie past FontData are not drawn.
void DrawGlyph(uint8_t c, bool opaque) {
  if (static_cast<uint16_t>(TextX) > static_cast<uint16_t>(ScreenWidth - kWrapMargin)) {
    TextX = kLeftMargin;
    TextY = static_cast<int16_t>(TextY + FontHeight);
  }
  const uint8_t columns = FontWidth < kRowBits ? FontWidth : kRowBits;
  const uint32_t start = static_cast<uint32_t>(c) * FontHeight;
  for (uint32_t i = 0; i < FontHeight && start + i < FontDataBytes; ++i) {
    const uint8_t row = FontData[start + i];
    const int16_t y = static_cast<int16_t>(TextY + i);
    uint8_t mask = 0x80;
    for (uint8_t j = 0; j < columns; ++j, mask >>= 1) {
      const int16_t x = static_cast<int16_t>(TextX + j);
      if (row & mask) {
        PutPixel(x, y);
      } else if (opaque) {
        const uint8_t ink = DrawColor;
        DrawColor = BackColor;
        PutPixel(x, y);
        DrawColor = ink;
      }
    }
  }
  TextX = static_cast<int16_t>(TextX + FontWidth + CharSpacing);
}

}  // namespace
}  // namespace zelmora::text

void OutChar(uint8_t c) { zelmora::text::DrawGlyph(c, false); }

void OutCharOpaque(uint8_t c) { zelmora::text::DrawGlyph(c, true); }

void OutText(const char* text) {
  const uint8_t length = static_cast<uint8_t>(std::strlen(text));
  const bool opaque = TextOpaque != 0;
  for (uint8_t i = 0; i < length; ++i) zelmora::text::DrawGlyph(static_cast<uint8_t>(text[i]), opaque);
  ScreenDirty = 1;
}
