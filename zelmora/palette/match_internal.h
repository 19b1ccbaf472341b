// Internals of the colour match: a palette split into its red, green and blue
// components, so the search over its 256 entries runs as a vector loop.
#pragma once
#include <cstdint>

namespace zelmora::palette {

struct PaletteComponents {
  alignas(32) int16_t red[256];
  alignas(32) int16_t green[256];
  alignas(32) int16_t blue[256];
};

void SplitPalette(const uint8_t* palette, PaletteComponents& components);
// MatchColor over a split palette.
uint8_t MatchComponents(int16_t r, int16_t g, int16_t b, const PaletteComponents& components);

}  // namespace zelmora::palette
