// Formatted text over a saved patch of screen, and putting the patch back.
#include "zelmora/sprite/print_save.h"

#include <cstdarg>

#include "zelmora/core/graphstate.h"
#include "zelmora/sprite/image.h"
#include "zelmora/text/font.h"
#include "zelmora/text/print_buffer.h"

int16_t PrintXYSave(int16_t x, int16_t y, Sprite* sprite, const char* format, ...) {
  char buffer[PrintBufferBytes];
  va_list args;
  va_start(args, format);
  const int16_t length = zelmora::text::FormatText(buffer, format, args);
  va_end(args);
  // As wide as the text's advance, as high as a cell.
  GetImage(x, y, static_cast<uint16_t>(length * (FontWidth + CharSpacing)), FontHeight, sprite);
  zelmora::text::DrawTextAt(x, y, buffer);
  return length;
}

void RestoreImage(Sprite* sprite) {
  PutImage(0, sprite->x, sprite->y, sprite);
  FreeSprite(sprite);
  ScreenDirty = 1;
}
