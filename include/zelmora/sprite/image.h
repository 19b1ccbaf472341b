// Image blocks: capturing screen rectangles into sprites, drawing planes opaquely,
// slanted, enlarged, reduced and smoothed, and releasing a sprite's blocks.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/sprite/sprite.h"

ZELMORA_BEGIN_C

void PutImage(uint8_t plane, int16_t x, int16_t y, Sprite* sprite);       // shownRows rows of plane, opaque
void PutImageSlant(uint8_t plane, int16_t x, int16_t y, Sprite* sprite);  // the same, row r at x - r
void PutImageZoomXY(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite* sprite);   // plane 0, pixels zx x zy
void PutImageZoom(uint8_t z, int16_t x, int16_t y, Sprite* sprite);       // PutImageZoomXY(z, z, ...)
void PutSpriteZoomXY(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite* sprite);  // enlarged, 0 transparent
void PutImageShrink(uint8_t f, int16_t x, int16_t y, Sprite* sprite);     // plane 0, every f-th pixel and row
void PutImageSmooth(int16_t x, int16_t y, Sprite* sprite);                // plane 0 doubled, edges smoothed
void GetImage(int16_t x, int16_t y, uint16_t w, uint8_t h, Sprite* sprite);  // new one-plane sprite of the screen
void GrabImage(int16_t x, int16_t y, Sprite* sprite);                     // screen into plane 0
void GrabPlane(uint8_t plane, int16_t x, int16_t y, Sprite* sprite);      // screen into plane `plane`
void FreeSprite(Sprite* sprite);                                          // pixel block and hash table released
void FreeHash(Sprite* sprite);                                            // hash table released

ZELMORA_END_C

#ifdef __cplusplus
// The records by reference, for C++ callers.
inline void PutImage(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) { PutImage(plane, x, y, &sprite); }
inline void PutImageSlant(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) { PutImageSlant(plane, x, y, &sprite); }
inline void PutImageZoomXY(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite& sprite) {
  PutImageZoomXY(zx, zy, x, y, &sprite);
}
inline void PutImageZoom(uint8_t z, int16_t x, int16_t y, Sprite& sprite) { PutImageZoom(z, x, y, &sprite); }
inline void PutSpriteZoomXY(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite& sprite) {
  PutSpriteZoomXY(zx, zy, x, y, &sprite);
}
inline void PutImageShrink(uint8_t f, int16_t x, int16_t y, Sprite& sprite) { PutImageShrink(f, x, y, &sprite); }
inline void PutImageSmooth(int16_t x, int16_t y, Sprite& sprite) { PutImageSmooth(x, y, &sprite); }
inline void GetImage(int16_t x, int16_t y, uint16_t w, uint8_t h, Sprite& sprite) { GetImage(x, y, w, h, &sprite); }
inline void GrabImage(int16_t x, int16_t y, Sprite& sprite) { GrabImage(x, y, &sprite); }
inline void GrabPlane(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) { GrabPlane(plane, x, y, &sprite); }
inline void FreeSprite(Sprite& sprite) { FreeSprite(&sprite); }
inline void FreeHash(Sprite& sprite) { FreeHash(&sprite); }
#endif
