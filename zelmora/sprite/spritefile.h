// Sprite files (.spr): 16-bit width, 16-bit height, then the planes as they lie in
// the pixel block. The plane count follows from the file's length.
#pragma once
#include <cstdint>

#include "zelmora/sprite/sprite.h"

int16_t LoadSpritePlus(uint8_t extra, Sprite& sprite, const char* path);  // all planes + extra; 0 or -1
int16_t LoadSprite(Sprite& sprite, const char* path);                     // all planes; 0 or -1
int16_t LoadSpriteNum(uint8_t count, Sprite& sprite, const char* path);   // the first count planes; 0 or -1
int16_t SaveSprite(const Sprite& sprite, const char* path);               // every plane; 0 or -1
