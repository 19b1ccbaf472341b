// Small helpers: a byte pair joined into a word, a palette block copied.
#include "zelmora/core/helpers.h"

#include <cstring>

uint16_t MakeWord(uint16_t lo, uint16_t hi) {
  return static_cast<uint16_t>((hi & 255) << 8 | (lo & 255));
}

void CopyPalette(uint8_t* dst, const uint8_t* src) { std::memmove(dst, src, 768); }
