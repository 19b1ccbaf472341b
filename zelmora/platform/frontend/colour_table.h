// The 8-bit screen in true colour: a 256-entry table made from the DAC and the
// expansion of index bytes through it.
#pragma once
#include <cstdint>

namespace pc::frontend {

// table[i] = DAC entry i as 0xAARRGGBB, opaque, each 6-bit component widened
// to 8 bits as (v << 2) | (v >> 4).
void BuildColourTable(const uint8_t* dac, uint32_t* table);

// Rows of `width` index bytes from `src` (`height` rows, packed) into rows of
// 32-bit pixels starting `pitch` bytes apart at `dst` (4-byte aligned).
void ExpandIndexed(const uint8_t* src, int width, int height, const uint32_t* table, uint8_t* dst, int pitch);

}  // namespace pc::frontend
