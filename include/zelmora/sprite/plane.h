// Planes as data: single bytes read and written, whole planes cleared, copied,
// mirrored, flipped, squeezed and summed. The screen is not touched.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/sprite/sprite.h"

ZELMORA_BEGIN_C

// Mask mixed with the byte index in SpriteChecksum: the low six bits of the index.
ZELMORA_CONSTANT(uint8_t, ChecksumMask, 0x3F);

void PutPlanePixel(uint8_t plane, int16_t x, int16_t y, Sprite* sprite);       // DrawColor into the plane byte
uint8_t GetPlanePixel(uint8_t plane, int16_t x, int16_t y, const Sprite* sprite);  // the plane byte
uint8_t GetSpritePixel(int16_t x, int16_t y, const Sprite* sprite);  // byte y * width + x of the pixel block
void PutSpritePixel(int16_t x, int16_t y, Sprite* sprite);           // DrawColor into that byte
void ClearPlane(uint8_t plane, uint8_t value, Sprite* sprite);       // every byte of the plane = value
void CopyPlane(uint8_t to, uint8_t from, Sprite* sprite);            // plane from onto plane to
void MirrorPlane(uint8_t plane, Sprite* sprite);                     // every row reversed
void FlipPlane(uint8_t plane, Sprite* sprite);                       // order of rows reversed
void SqueezePlane(uint8_t plane, Sprite* sprite);                    // half width, centred, sides 0
uint16_t SpriteChecksum(const Sprite* sprite);                       // 16-bit sum of every third byte

ZELMORA_END_C

#ifdef __cplusplus
// The records by reference, for C++ callers.
inline void PutPlanePixel(uint8_t plane, int16_t x, int16_t y, Sprite& sprite) { PutPlanePixel(plane, x, y, &sprite); }
inline uint8_t GetPlanePixel(uint8_t plane, int16_t x, int16_t y, const Sprite& sprite) {
  return GetPlanePixel(plane, x, y, &sprite);
}
inline uint8_t GetSpritePixel(int16_t x, int16_t y, const Sprite& sprite) { return GetSpritePixel(x, y, &sprite); }
inline void PutSpritePixel(int16_t x, int16_t y, Sprite& sprite) { PutSpritePixel(x, y, &sprite); }
inline void ClearPlane(uint8_t plane, uint8_t value, Sprite& sprite) { ClearPlane(plane, value, &sprite); }
inline void CopyPlane(uint8_t to, uint8_t from, Sprite& sprite) { CopyPlane(to, from, &sprite); }
inline void MirrorPlane(uint8_t plane, Sprite& sprite) { MirrorPlane(plane, &sprite); }
inline void FlipPlane(uint8_t plane, Sprite& sprite) { FlipPlane(plane, &sprite); }
inline void SqueezePlane(uint8_t plane, Sprite& sprite) { SqueezePlane(plane, &sprite); }
inline uint16_t SpriteChecksum(const Sprite& sprite) { return SpriteChecksum(&sprite); }
#endif
