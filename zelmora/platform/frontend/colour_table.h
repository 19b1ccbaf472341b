// The 8-bit screen in true colour: a 256-entry table made from the DAC and the
// expansion of index bytes through it.
#pragma once
#include <cstdint>

namespace pc::frontend {

// How a surface lays out a 32-bit pixel: 0xAARRGGBB (SDL's ARGB8888), or bytes
// R, G, B, A in memory (a canvas's ImageData).
enum class PixelOrder { Argb, Rgba };

// table[i] = DAC entry i as an opaque pixel in `order`, each 6-bit component
// widened to 8 bits as (v << 2) | (v >> 4).
void BuildColourTable(const uint8_t* dac, uint32_t* table, PixelOrder order = PixelOrder::Argb);

// Rows of `width` index bytes from `src` (`height` rows, packed) into rows of
// 32-bit pixels starting `pitch` bytes apart at `dst` (4-byte aligned); the
// index bytes also to `copy` (packed, not overlapping `src`) unless it is null.
void ExpandIndexed(const uint8_t* src, int width, int height, const uint32_t* table, uint8_t* dst, int pitch,
                   uint8_t* copy = nullptr);

}  // namespace pc::frontend
