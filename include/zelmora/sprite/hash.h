// Hash tables (per-row runs of opaque and transparent pixels) and the drawing
// with transparency that walks them: pixel value 0 leaves the screen alone.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/sprite/sprite.h"

ZELMORA_BEGIN_C

ZELMORA_CONSTANT(uint8_t, HashOpaque, 4);       // kind of an opaque run
ZELMORA_CONSTANT(uint8_t, HashTransparent, 0);  // kind of a transparent run
ZELMORA_CONSTANT(uint16_t, HashMaxBytes, 10238);  // a table passing this does not fit TmpBuffer

uint16_t BuildHash(Sprite* sprite);                    // table of plane hashPlane; returns its pairs
void SelectHash(uint8_t plane, Sprite* sprite);        // table made to describe `plane`
void PutSprite(uint8_t plane, int16_t x, int16_t y, Sprite* sprite);       // shownRows rows, 0 transparent
void PutSpriteSlant(uint8_t plane, int16_t x, int16_t y, Sprite* sprite);  // the same, row r at x - r
// hashPlane laid over `background` into `destination`, both width x height blocks.
void ComposeSprite(uint8_t* destination, const uint8_t* background, Sprite* sprite);
// saved's plane 0 back where the screen still shows sprite as drawn at (x, y).
void EraseSprite(int16_t x, int16_t y, Sprite* sprite, const Sprite* saved);

ZELMORA_END_C

#ifdef __cplusplus
// The records by reference, for C++ callers.
inline uint16_t BuildHash(Sprite& sprite) { return BuildHash(&sprite); }
inline void SelectHash(uint8_t plane, Sprite& sprite) { SelectHash(plane, &sprite); }
inline void PutSprite(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) { PutSprite(plane, x, y, &sprite); }
inline void PutSpriteSlant(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) {
  PutSpriteSlant(plane, x, y, &sprite);
}
inline void ComposeSprite(uint8_t* destination, const uint8_t* background, Sprite& sprite) {
  ComposeSprite(destination, background, &sprite);
}
inline void EraseSprite(int16_t x, int16_t y, Sprite& sprite, const Sprite& saved) {
  EraseSprite(x, y, &sprite, &saved);
}
#endif
