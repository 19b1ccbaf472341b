// Small helpers: joining two bytes into a word, copying a palette block.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

uint16_t MakeWord(uint16_t lo, uint16_t hi);          // (hi & 255) << 8 | (lo & 255)
void CopyPalette(uint8_t* dst, const uint8_t* src);   // 768 bytes from src to dst

ZELMORA_END_C
