// Text over a saved patch of screen: the patch is a sprite, put back afterwards.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/sprite/sprite.h"

ZELMORA_BEGIN_C

// As PrintXY, after capturing the screen under the text into sprite.
int16_t PrintXYSave(int16_t x, int16_t y, Sprite* sprite, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void RestoreImage(Sprite* sprite);  // plane 0 back at the record's x, y; frees its blocks

ZELMORA_END_C

#ifdef __cplusplus
// The records by reference, for C++ callers.
template <typename... Args>
inline int16_t PrintXYSave(int16_t x, int16_t y, Sprite& sprite, const char* format, Args... args) {
  return PrintXYSave(x, y, &sprite, format, args...);
}
inline void RestoreImage(Sprite& sprite) { RestoreImage(&sprite); }
#endif
