// Glyphs at the text cursor of the screen, with the wrap at its right edge.
#include <cstring>

#include "zelmora/core/graphstate.h"
#include "zelmora/core/target.h"
#include "zelmora/text/font.h"
#include "zelmora/text/glyph_walk.h"

namespace zelmora::text {
namespace {

constexpr uint16_t kWrapMargin = 8;  // whatever FontWidth is
constexpr int16_t kLeftMargin = 3;   // TextX after a wrap

// Draws glyph c at the cursor and advances it.
void DrawGlyph(uint8_t c, bool opaque) {
  if (static_cast<uint16_t>(TextX) > static_cast<uint16_t>(ScreenWidth - kWrapMargin)) {
    TextX = kLeftMargin;
    TextY = static_cast<int16_t>(TextY + FontHeight);
  }
  WalkGlyph(core::ScreenTarget{}, TextX, TextY, c, DrawColor, BackColor, opaque);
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
