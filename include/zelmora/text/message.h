// Message windows; the error window of core/error.h is one of them.
#pragma once
#include <stdint.h>

#include "zelmora/core/error.h"
#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

extern uint8_t TitleColor;  // colour of a window's title text; 255 at start

// Window colours: greys of the default palette.
ZELMORA_CONSTANT(uint8_t, WindowLightEdge, 4);   // outer frame top and left; title plate sides
ZELMORA_CONSTANT(uint8_t, WindowDarkEdge, 12);   // outer frame bottom and right; client outline
ZELMORA_CONSTANT(uint8_t, WindowMidFrame, 8);    // frames next to the outer edge; client bottom and right; title plate
ZELMORA_CONSTANT(uint8_t, WindowInnerFrame, 10); // frames next to the client; title bar

// Framed window around the client rectangle (x, y, w, h) with title on its top edge;
// the client is filled with BackColor unless BackColor is 0. Cursor ends after the title.
void MessageWindow(int16_t x, int16_t y, int16_t w, int16_t h, const char* title);

ZELMORA_END_C
