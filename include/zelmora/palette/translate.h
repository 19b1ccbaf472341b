// Colour translation and the smoothing filter: foreign palettes mapped onto
// LibraryPalette, and a 256 x 256 table of in-between colours (kept in the filter
// file) that draws sprites at double size.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/sprite/sprite.h"

ZELMORA_BEGIN_C

extern uint8_t* Filter1;  // filter rows 0-127, 32,768 bytes; null while there is no table
extern uint8_t* Filter2;  // filter rows 128-255

ZELMORA_CONSTANT(uint32_t, FilterFileBytes, 65536);

// Results of InitFilter.
ZELMORA_CONSTANT(uint8_t, FilterLoaded, 0);    // read from the filter file and accepted
ZELMORA_CONSTANT(uint8_t, FilterPresent, 1);   // already in memory
ZELMORA_CONSTANT(uint8_t, FilterBuilt, 2);     // built and saved
ZELMORA_CONSTANT(uint8_t, FilterNotSaved, 254);  // built, the file could not be written

void MakePaltrans(const uint8_t* palette);  // PaltransBuffer[i] = NearestColor(i, palette)
void PaltransPlanes(uint8_t first, uint8_t last, Sprite* sprite);  // planes first..last through PaltransBuffer
void PaltransSprite(Sprite* sprite);        // every plane through PaltransBuffer
void SetFilter(uint8_t a, uint8_t b, uint8_t value);  // entry (column a, row b)
uint8_t GetFilter(uint8_t a, uint8_t b);    // entry (column a, row b); 0 while there is no table
// The table in memory: kept, loaded from FilterFileName, or built and saved. A
// build shows the "BUILD FILTER" window and leaves DrawColor 144, BackColor 220 and
// TextOpaque 1 set.
uint8_t InitFilter(void);
void FreeFilter(void);  // releases the table
// Plane `plane` at twice its size at (x, y), the in-between pixels from the table.
void PutImageFilter2x(uint8_t plane, int16_t x, int16_t y, Sprite* sprite);

ZELMORA_END_C

#ifdef __cplusplus
// The records by reference, for C++ callers.
inline void PaltransPlanes(uint8_t first, uint8_t last, Sprite& sprite) { PaltransPlanes(first, last, &sprite); }
inline void PaltransSprite(Sprite& sprite) { PaltransSprite(&sprite); }
inline void PutImageFilter2x(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) {
  PutImageFilter2x(plane, x, y, &sprite);
}
#endif
