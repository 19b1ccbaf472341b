// Text on the virtual screen: the glyph walk over the picture, the cursor wrapping
// to the next text line past column 248.
#include <cstdarg>
#include <cstring>

#include "zelmora/core/graphstate.h"
#include "zelmora/text/glyph_walk.h"
#include "zelmora/text/print_buffer.h"
#include "zelmora/vscreen/vscreen_internal.h"

namespace zelmora::vscreen {
namespace {

constexpr uint16_t kLastColumn = VirtualWidth - 8;

void Glyph(uint8_t c, bool opaque) {
  if (static_cast<uint16_t>(TextX) > kLastColumn) {
    TextX = 3;
    TextY = static_cast<int16_t>(TextY + FontHeight);
  }
  text::WalkGlyph(Picture(), TextX, TextY, c, DrawColor, BackColor, opaque);
  TextX = static_cast<int16_t>(TextX + FontWidth + CharSpacing);
}

}  // namespace
}  // namespace zelmora::vscreen

using namespace zelmora::vscreen;

void VsOutChar(uint8_t c) { Glyph(c, false); }

void VsOutCharOpaque(uint8_t c) { Glyph(c, true); }

void VsOutText(const char* text) {
  const auto length = static_cast<uint8_t>(std::strlen(text));
  for (uint8_t i = 0; i < length; ++i) Glyph(static_cast<uint8_t>(text[i]), TextOpaque != 0);
}

int16_t VsPrintXY(int16_t x, int16_t y, const char* format, ...) {
  char buffer[PrintBufferBytes];
  va_list args;
  va_start(args, format);
  const int16_t length = zelmora::text::FormatText(buffer, format, args);
  va_end(args);
  TextX = x;
  TextY = y;
  VsOutText(buffer);
  return length;
}
