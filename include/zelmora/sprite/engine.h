// The sprite engine: a transparent sprite moved over any scene without flicker,
// animated, sunk and raised, and re-made from the screen at a new size. An engine
// sprite is an image and its background record (plane 0 the saved screen, plane 1
// the composition buffer; its x and y are the engine sprite's position).
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/sprite/sprite.h"

ZELMORA_BEGIN_C

extern uint8_t SpriteStep;  // pixels of one engine move, 1..16; also the step of a new scroll region

// MoveSprite's commands; any other value redraws plane 0 clamped onto the screen.
ZELMORA_CONSTANT(uint8_t, SpriteRestore, 0);   // saved background back on the screen
ZELMORA_CONSTANT(uint8_t, SpriteUp, 1);
ZELMORA_CONSTANT(uint8_t, SpriteRight, 2);
ZELMORA_CONSTANT(uint8_t, SpriteDown, 3);
ZELMORA_CONSTANT(uint8_t, SpriteLeft, 4);
ZELMORA_CONSTANT(uint8_t, SpriteSink, 9);      // fewer rows shown, one step down: the lower edge stays
ZELMORA_CONSTANT(uint8_t, SpriteRise, 11);     // more rows shown, one step up: the lower edge stays
ZELMORA_CONSTANT(uint8_t, SpriteRegrab, 255);  // saved background re-read from the screen

// Makes background the background record of image at (x, y) and draws the image there.
void InitSprite(int16_t x, int16_t y, Sprite* image, Sprite* background);
// Carries out command; 0, or the command when the move was refused (nothing changed).
uint8_t MoveSprite(uint8_t command, Sprite* image, Sprite* background);
// The image's next plane becomes current, then MoveSprite(command, ...).
uint8_t AnimateSprite(uint8_t command, Sprite* image, Sprite* background);
void SetSpriteStep(uint8_t step);                  // SpriteStep = step limited to 1..16
void SetSpriteRows(uint8_t rows, Sprite* sprite);  // shownRows = rows limited to 1..height
void ShowImage(int16_t x, int16_t y, Sprite* sprite);   // plane 0, opaque
void ShowSprite(int16_t x, int16_t y, Sprite* sprite);  // plane 0, 0 transparent
// The pixel block resized to planes of width x height (the bytes that fit kept),
// plane 0 captured from the screen at (x, y); the hash table released. A size of 0
// bytes is a refused request: FATAL "No memory to ReMakeSprite", exit code 2.
void ReMakeSprite(uint8_t planes, int16_t x, int16_t y, uint16_t width, uint8_t height, Sprite* sprite);
// The engine sprite taken off the screen and both records re-made there at the new
// size, by ReMakeSprite: a zero width or height ends the program as it does.
void ResizeSprite(int16_t width, uint8_t height, Sprite* image, Sprite* background);
// count bytes (none when count <= 0) copied last byte first: a block moves up in place.
void CopyBackward(uint8_t* destination, const uint8_t* source, int16_t count);

ZELMORA_END_C

#ifdef __cplusplus
// The records by reference, for C++ callers.
inline void InitSprite(int16_t x, int16_t y, Sprite& image, Sprite& background) {
  InitSprite(x, y, &image, &background);
}
inline uint8_t MoveSprite(uint8_t command, Sprite& image, Sprite& background) {
  return MoveSprite(command, &image, &background);
}
inline uint8_t AnimateSprite(uint8_t command, Sprite& image, Sprite& background) {
  return AnimateSprite(command, &image, &background);
}
inline void SetSpriteRows(uint8_t rows, Sprite& sprite) { SetSpriteRows(rows, &sprite); }
inline void ShowImage(int16_t x, int16_t y, Sprite& sprite) { ShowImage(x, y, &sprite); }
inline void ShowSprite(int16_t x, int16_t y, Sprite& sprite) { ShowSprite(x, y, &sprite); }
inline void ReMakeSprite(uint8_t planes, int16_t x, int16_t y, uint16_t width, uint8_t height, Sprite& sprite) {
  ReMakeSprite(planes, x, y, width, height, &sprite);
}
inline void ResizeSprite(int16_t width, uint8_t height, Sprite& image, Sprite& background) {
  ResizeSprite(width, height, &image, &background);
}
#endif
