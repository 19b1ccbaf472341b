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

// The first length characters of text at the cursor, wrapping past column 248.
void Glyphs(const char* text, uint8_t length, bool opaque) {
  text::WalkText(Picture(), text, length, kLastColumn, opaque);
}

}  // namespace
}  // namespace zelmora::vscreen

using namespace zelmora::vscreen;

void VsOutChar(uint8_t c) { Glyphs(reinterpret_cast<const char*>(&c), 1, false); }

void VsOutCharOpaque(uint8_t c) { Glyphs(reinterpret_cast<const char*>(&c), 1, true); }

void VsOutText(const char* text) { Glyphs(text, static_cast<uint8_t>(std::strlen(text)), TextOpaque != 0); }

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
