// Drawing primitives: lines, circles, rectangles, bars and boxes in DrawColor.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

void Line(int16_t x, int16_t y, int16_t dx, int16_t dy);       // (x, y) to (x + dx, y + dy), both ends
void LineAbs(int16_t x1, int16_t y1, int16_t x2, int16_t y2);  // (x1, y1) to (x2, y2)
void Circle(int16_t cx, int16_t cy, int16_t r);      // outline, r rows high, stretched wider
void FillCircle(int16_t cx, int16_t cy, int16_t r);  // the same figure filled with HLines
void Rectangle(int16_t x, int16_t y, int16_t w, int16_t h);  // one-pixel border of the w x h box
void Bar(int16_t x, int16_t y, int16_t w, int16_t h);        // the w x h box filled
void Box(int16_t x, int16_t y, int16_t w, int16_t h);        // border in DrawColor, inside in BackColor
int16_t AbsInt(int16_t v);                                   // |v| (16-bit: -32768 stays)

ZELMORA_END_C
