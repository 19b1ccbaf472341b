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

// |a - b| of components up to 255, kept in 16 bits so that vector loops stay
// eight lanes wide.
inline int16_t AbsDiff(int16_t a, int16_t b) {
  const int16_t up = static_cast<int16_t>(a - b), down = static_cast<int16_t>(b - a);
  return up > down ? up : down;
}

void SplitPalette(const uint8_t* palette, PaletteComponents& components);
// MatchColor over a split palette.
uint8_t MatchComponents(int16_t r, int16_t g, int16_t b, const PaletteComponents& components);

}  // namespace zelmora::palette
