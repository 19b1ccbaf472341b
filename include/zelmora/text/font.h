// Fonts and text output: the built-in 8x14 font, font files, glyphs drawn at the
// text cursor (TextX, TextY) and formatted text.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

ZELMORA_CONSTANT(uint16_t, FontDataBytes, 4096);
ZELMORA_CONSTANT(uint8_t, PrintBufferBytes, 140);  // formatted text: at most 139 characters and a zero

extern uint8_t FontData[FontDataBytes];  // glyph c: FontHeight row bytes from c * FontHeight, bit 7 leftmost
extern uint8_t FontLoads;                // LoadFont calls so far

int16_t LoadFont(const char* path);  // cell size and glyphs from a font file; FontLoads, or -1 when not found
void OutChar(uint8_t c);             // glyph c's ink in DrawColor at the cursor; cursor advances
void OutCharOpaque(uint8_t c);       // the same with the clear pixels in BackColor
void OutText(const char* text);      // every byte as a glyph (first length mod 256), opaque when TextOpaque
// Formats into the 140-byte buffer and draws it at (x, y); returns the length drawn.
int16_t PrintXY(int16_t x, int16_t y, const char* format, ...) __attribute__((format(printf, 3, 4)));

ZELMORA_END_C
