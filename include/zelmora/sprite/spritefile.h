// Sprite files (.spr): 16-bit width, 16-bit height, then the planes as they lie in
// the pixel block. The plane count follows from the file's length.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/sprite/sprite.h"

ZELMORA_BEGIN_C

int16_t LoadSpritePlus(uint8_t extra, Sprite* sprite, const char* path);  // all planes + extra; 0 or -1
int16_t LoadSprite(Sprite* sprite, const char* path);                     // all planes; 0 or -1
int16_t LoadSpriteNum(uint8_t count, Sprite* sprite, const char* path);   // the first count planes; 0 or -1
int16_t SaveSprite(const Sprite* sprite, const char* path);               // every plane; 0 or -1

ZELMORA_END_C

#ifdef __cplusplus
// The records by reference, for C++ callers.
inline int16_t LoadSpritePlus(uint8_t extra, Sprite& sprite, const char* path) {
  return LoadSpritePlus(extra, &sprite, path);
}
inline int16_t LoadSprite(Sprite& sprite, const char* path) { return LoadSprite(&sprite, path); }
inline int16_t LoadSpriteNum(uint8_t count, Sprite& sprite, const char* path) {
  return LoadSpriteNum(count, &sprite, path);
}
inline int16_t SaveSprite(const Sprite& sprite, const char* path) { return SaveSprite(&sprite, path); }
#endif
