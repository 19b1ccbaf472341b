// Image blocks: capturing screen rectangles into sprites, drawing planes opaquely,
// slanted, enlarged, reduced and smoothed, and releasing a sprite's blocks.
#pragma once
#include <cstdint>

#include "zelmora/sprite/sprite.h"

void PutImage(uint8_t plane, int16_t x, int16_t y, Sprite& sprite);       // shownRows rows of plane, opaque
void PutImageSlant(uint8_t plane, int16_t x, int16_t y, Sprite& sprite);  // the same, row r at x - r
void PutImageZoomXY(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite& sprite);   // plane 0, pixels zx x zy
void PutImageZoom(uint8_t z, int16_t x, int16_t y, Sprite& sprite);       // PutImageZoomXY(z, z, ...)
void PutSpriteZoomXY(uint8_t zx, uint8_t zy, int16_t x, int16_t y, Sprite& sprite);  // enlarged, 0 transparent
void PutImageShrink(uint8_t f, int16_t x, int16_t y, Sprite& sprite);     // plane 0, every f-th pixel and row
void PutImageSmooth(int16_t x, int16_t y, Sprite& sprite);                // plane 0 doubled, edges smoothed
void GetImage(int16_t x, int16_t y, uint16_t w, uint8_t h, Sprite& sprite);  // new one-plane sprite of the screen
void GrabImage(int16_t x, int16_t y, Sprite& sprite);                     // screen into plane 0
void GrabPlane(uint8_t plane, int16_t x, int16_t y, Sprite& sprite);      // screen into plane `plane`
void FreeSprite(Sprite& sprite);                                          // pixel block and hash table released
void FreeHash(Sprite& sprite);                                            // hash table released
