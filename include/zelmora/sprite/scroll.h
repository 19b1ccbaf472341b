// Scrolling: one screen region whose content moves a step at each call, at
// vertical retrace, the freed strip filled; or a one-line ticker fed with text
// glyph by glyph at its right end.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/sprite/sprite.h"

ZELMORA_BEGIN_C

// SetScroll's commands: the direction the content moves.
ZELMORA_CONSTANT(uint8_t, ScrollOff, 0);  // end the region
ZELMORA_CONSTANT(uint8_t, ScrollUp, 1);
ZELMORA_CONSTANT(uint8_t, ScrollRight, 2);
ZELMORA_CONSTANT(uint8_t, ScrollDown, 3);
ZELMORA_CONSTANT(uint8_t, ScrollLeft, 4);  // also the ticker
ZELMORA_CONSTANT(uint8_t, ScrollTextEnd, 255);  // ends a ticker text; it starts again after one step

typedef struct ScrollRegion {
  uint8_t command;      // 0 = no region; 1..4; a refused command above 4 stays stored
  int16_t x, y;         // top-left corner
  uint16_t width;       // pixels
  uint8_t height;       // rows
  uint8_t step;         // SpriteStep when the region was set; 0 after it ended
  const char* text;     // the ticker's bytes, ending with 255
  uint16_t position;    // index of the next text byte
  uint8_t column;       // pixels moved since the last glyph was started
} ScrollRegion;
extern ScrollRegion ScrollState;
extern Sprite ScrollSprite;          // the part of the region that moves, captured from the screen
extern uint8_t ScrollTxtColor;       // ticker glyphs: 112
extern uint8_t ScrollTxtBackground;  // ticker's freed strip: 15

void SetScroll(uint8_t command, int16_t x, int16_t y, uint16_t width, uint8_t height);  // region and direction
void KillScroll(void);    // SetScroll(0, 0, 0, 0, 0)
void Scrolling(void);     // one step of the region, the freed strip in BackColor
// A ticker of FontHeight rows at (x, y), width pixels wide, showing text (ended by
// 255; a zero byte ends it too, so a C string is never read past its end).
void SetScrollTxt(int16_t x, int16_t y, uint16_t width, const char* text);
void ScrollingTxt(void);  // one step of the ticker, a glyph started every FontWidth + 1 pixels

ZELMORA_END_C
