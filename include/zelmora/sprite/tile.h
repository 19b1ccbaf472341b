// Isometric tiles: square sprites whose planes each hold one diamond packed row by
// row (2, 6, 10, ... 2s-2, 2s-2, ... 6, 2 pixels), drawn whole or by halves.
// (x, y) is the left of the two pixels of the diamond's top row.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/sprite/sprite.h"

ZELMORA_BEGIN_C

void PutTile(uint8_t plane, int16_t x, int16_t y, Sprite* tile);        // whole diamond
void PutTileTop(uint8_t plane, int16_t x, int16_t y, Sprite* tile);     // upper half at y ...
void PutTileBottom(uint8_t plane, int16_t x, int16_t y, Sprite* tile);  // lower half, its widest row on y
void PutTileLeft(uint8_t plane, int16_t x, int16_t y, Sprite* tile);    // every row up to column x
void PutTileRight(uint8_t plane, int16_t x, int16_t y, Sprite* tile);   // every row from column x + 1
void GetTile(int16_t x, int16_t y, uint8_t size, Sprite* tile);          // new one-plane tile from the screen
void GrabTile(uint8_t plane, int16_t x, int16_t y, Sprite* tile);       // screen diamond into plane

ZELMORA_END_C

#ifdef __cplusplus
// The records by reference, for C++ callers.
inline void PutTile(uint8_t plane, int16_t x, int16_t y, Sprite& tile) { PutTile(plane, x, y, &tile); }
inline void PutTileTop(uint8_t plane, int16_t x, int16_t y, Sprite& tile) { PutTileTop(plane, x, y, &tile); }
inline void PutTileBottom(uint8_t plane, int16_t x, int16_t y, Sprite& tile) { PutTileBottom(plane, x, y, &tile); }
inline void PutTileLeft(uint8_t plane, int16_t x, int16_t y, Sprite& tile) { PutTileLeft(plane, x, y, &tile); }
inline void PutTileRight(uint8_t plane, int16_t x, int16_t y, Sprite& tile) { PutTileRight(plane, x, y, &tile); }
inline void GetTile(int16_t x, int16_t y, uint8_t size, Sprite& tile) { GetTile(x, y, size, &tile); }
inline void GrabTile(uint8_t plane, int16_t x, int16_t y, Sprite& tile) { GrabTile(plane, x, y, &tile); }
#endif
