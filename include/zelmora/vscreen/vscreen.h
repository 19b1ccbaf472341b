// The virtual screen: a 256 x 200 picture in ordinary memory, pixel (x, y) at byte
// x + 256 y, composed with its own primitives, text, bitmap files and sprites and
// shown on the real screen in one pass. Whatever would fall outside the picture is
// left out: rows and columns are clipped, nothing runs on into the next row.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/sprite/sprite.h"

ZELMORA_BEGIN_C

ZELMORA_CONSTANT(uint16_t, VirtualWidth, 256);   // bytes of a row
ZELMORA_CONSTANT(uint16_t, VirtualHeight, 200);  // rows
ZELMORA_CONSTANT(uint32_t, VirtualBytes, 51200); // the whole picture

extern uint8_t* VirtualScreen;  // the picture, row 0 first; null while there is none
extern uint16_t VirtualX;       // screen column of the picture's column 0
extern uint16_t VirtualY;       // screen row of the picture's row 0

void InitVirtualScreen(uint16_t x, uint16_t y);  // takes the picture (not cleared), shown at (x, y)
void FreeVirtualScreen(void);                    // gives it back
void ShowVirtualScreen(void);                    // after a retrace wait, the whole picture on the screen
void VsClear(uint8_t colour);                    // every byte = colour
void VsScrollUp(void);                           // rows 1-199 up one; row 199 stays as it was
void VsPutPixel(int16_t x, int16_t y);           // DrawColor at (x, y)
uint8_t VsGetPixel(int16_t x, int16_t y);        // the byte at (x, y); 0 outside
void VsPutSpan(int16_t x, int16_t y, const uint8_t* src, int16_t len);  // len bytes from src into row y
void VsGetSpan(uint8_t* dst, int16_t x, int16_t y, int16_t len);        // len bytes of row y into dst
void VsHLine(int16_t x, int16_t y, int16_t len);  // len pixels of DrawColor; nothing from outside the picture
void VsVLine(int16_t x, int16_t y, int16_t len);  // len + 1 pixels down, cut at row 199
void VsLine(int16_t x, int16_t y, int16_t dx, int16_t dy);  // as Line, ending where it leaves the picture
void VsCircle(int16_t cx, int16_t cy, int16_t r);      // as Circle
// As FillCircle, its spans drawn as VsHLine draws: spans starting left of 0 are
// dropped whole, so a circle over the left edge shows only its caps.
void VsFillCircle(int16_t cx, int16_t cy, int16_t r);
void VsOutChar(uint8_t c);        // glyph c at the text cursor; wraps past column 248
void VsOutCharOpaque(uint8_t c);  // the same with the clear pixels in BackColor
void VsOutText(const char* text);  // every byte as a glyph (first length mod 256), opaque when TextOpaque
// Formats into the 140-byte buffer and draws it at (x, y) as VsOutText; returns the length formatted.
int16_t VsPrintXY(int16_t x, int16_t y, const char* format, ...) __attribute__((format(printf, 3, 4)));
int16_t VsSaveBitmap(int16_t x, int16_t y, int16_t w, int16_t h, const char* path);  // 0, or -1 when not saved
int16_t VsLoadBitmap(int16_t x, int16_t y, const char* path);                        // 0, or -1 when not found

// Sprites on the virtual screen: each records (x, y) in the sprite first.
void VsPutImage(uint8_t plane, int16_t x, int16_t y, Sprite* sprite);       // shownRows rows, opaque
void VsPutImageSlant(uint8_t plane, int16_t x, int16_t y, Sprite* sprite);  // the same, row r at x - r
void VsPutSprite(uint8_t plane, int16_t x, int16_t y, Sprite* sprite);      // through the run table, 0 transparent
void VsPutImageZoomXY(uint8_t fx, uint8_t fy, int16_t x, int16_t y, Sprite* sprite);   // plane 0, fx x fy blocks
void VsPutSpriteZoomXY(uint8_t fx, uint8_t fy, int16_t x, int16_t y, Sprite* sprite);  // the same, 0 not drawn
void VsPutImageShrink(uint8_t f, int16_t x, int16_t y, Sprite* sprite);     // plane 0, every f-th pixel and row

ZELMORA_END_C

#ifdef __cplusplus
// The records by reference, for C++ callers.
inline void VsPutImage(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) { VsPutImage(plane, x, y, &sprite); }
inline void VsPutImageSlant(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) {
  VsPutImageSlant(plane, x, y, &sprite);
}
inline void VsPutSprite(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) { VsPutSprite(plane, x, y, &sprite); }
inline void VsPutImageZoomXY(uint8_t fx, uint8_t fy, int16_t x, int16_t y, Sprite& sprite) {
  VsPutImageZoomXY(fx, fy, x, y, &sprite);
}
inline void VsPutSpriteZoomXY(uint8_t fx, uint8_t fy, int16_t x, int16_t y, Sprite& sprite) {
  VsPutSpriteZoomXY(fx, fy, x, y, &sprite);
}
inline void VsPutImageShrink(uint8_t f, int16_t x, int16_t y, Sprite& sprite) { VsPutImageShrink(f, x, y, &sprite); }
#endif
