// Formatted text at a position.
#include <cstdarg>

#include "zelmora/core/graphstate.h"
#include "zelmora/text/font.h"
#include "zelmora/text/print_buffer.h"

namespace zelmora::text {

int16_t FormatText(char (&buffer)[PrintBufferBytes], const char* format, va_list args) {
  const int produced = std::vsnprintf(buffer, PrintBufferBytes, format, args);
  if (produced < 0) {
    // After a formatting error the buffer's contents can't be relied on, so it becomes an empty
    // string that callers can still draw.
    buffer[0] = '\0';
    return 0;
  }
  // vsnprintf reports the length the whole text needed, not what it stored: 200 characters wanted
  // returns 139, matching the terminated text in buffer.
  return static_cast<int16_t>(produced < PrintBufferBytes ? produced : PrintBufferBytes - 1);
}

void DrawTextAt(int16_t x, int16_t y, const char* text) {
  TextX = x;
  TextY = y;
  OutText(text);
  ScreenDirty = 1;
}

}  // namespace zelmora::text

int16_t PrintXY(int16_t x, int16_t y, const char* format, ...) {
  char buffer[PrintBufferBytes];
  va_list args;
  va_start(args, format);
  const int16_t length = zelmora::text::FormatText(buffer, format, args);
  va_end(args);
  zelmora::text::DrawTextAt(x, y, buffer);
  return length;
}
