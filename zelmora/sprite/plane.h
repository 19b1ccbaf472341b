// Planes as data: single bytes read and written, whole planes cleared, copied,
// mirrored, flipped, squeezed and summed. The screen is not touched.
#pragma once
#include <cstdint>

#include "zelmora/sprite/sprite.h"

// Mask mixed with the byte index in SpriteChecksum: the low six bits of the index.
constexpr uint8_t ChecksumMask = 0x3F;

void PutPlanePixel(uint8_t plane, int16_t x, int16_t y, Sprite& sprite);       // DrawColor into the plane byte
uint8_t GetPlanePixel(uint8_t plane, int16_t x, int16_t y, const Sprite& sprite);  // the plane byte
uint8_t GetSpritePixel(int16_t x, int16_t y, const Sprite& sprite);  // byte y * width + x of the pixel block
void PutSpritePixel(int16_t x, int16_t y, Sprite& sprite);           // DrawColor into that byte
void ClearPlane(uint8_t plane, uint8_t value, Sprite& sprite);       // every byte of the plane = value
void CopyPlane(uint8_t to, uint8_t from, Sprite& sprite);            // plane from onto plane to
void MirrorPlane(uint8_t plane, Sprite& sprite);                     // every row reversed
void FlipPlane(uint8_t plane, Sprite& sprite);                       // order of rows reversed
void SqueezePlane(uint8_t plane, Sprite& sprite);                    // half width, centred, sides 0
uint16_t SpriteChecksum(const Sprite& sprite);                       // 16-bit sum of every third byte
