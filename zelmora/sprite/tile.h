// Isometric tiles: square sprites whose planes each hold one diamond packed row by
// row (2, 6, 10, ... 2s-2, 2s-2, ... 6, 2 pixels), drawn whole or by halves.
// (x, y) is the left of the two pixels of the diamond's top row.
#pragma once
#include <cstdint>

#include "zelmora/sprite/sprite.h"

void PutTile(uint8_t plane, int16_t x, int16_t y, Sprite& tile);        // whole diamond
void PutTileTop(uint8_t plane, int16_t x, int16_t y, Sprite& tile);     // upper half at y ...
void PutTileBottom(uint8_t plane, int16_t x, int16_t y, Sprite& tile);  // lower half, its widest row on y
void PutTileLeft(uint8_t plane, int16_t x, int16_t y, Sprite& tile);    // every row up to column x
void PutTileRight(uint8_t plane, int16_t x, int16_t y, Sprite& tile);   // every row from column x + 1
void GetTile(int16_t x, int16_t y, uint8_t size, Sprite& tile);          // new one-plane tile from the screen
void GrabTile(uint8_t plane, int16_t x, int16_t y, Sprite& tile);       // screen diamond into plane
