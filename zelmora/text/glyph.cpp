// Glyphs at the text cursor of the screen, with the wrap at its right edge.
#include <cstring>

#include "zelmora/core/graphstate.h"
#include "zelmora/core/screen_target.h"
#include "zelmora/text/font.h"
#include "zelmora/text/glyph_walk.h"

namespace zelmora::text {
namespace {

constexpr uint16_t kWrapMargin = 8;  // whatever FontWidth is

// The first length characters of text at the cursor, wrapping at the screen's right edge.
void DrawGlyphs(const char* text, uint8_t length, bool opaque) {
  WalkText(core::ScreenTarget{}, text, length, static_cast<uint16_t>(ScreenWidth - kWrapMargin), opaque);
}

}  // namespace
}  // namespace zelmora::text

void OutChar(uint8_t c) { zelmora::text::DrawGlyphs(reinterpret_cast<const char*>(&c), 1, false); }

void OutCharOpaque(uint8_t c) { zelmora::text::DrawGlyphs(reinterpret_cast<const char*>(&c), 1, true); }

void OutText(const char* text) {
  zelmora::text::DrawGlyphs(text, static_cast<uint8_t>(std::strlen(text)), TextOpaque != 0);
  ScreenDirty = 1;
}
