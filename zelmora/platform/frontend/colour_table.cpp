// Colour table and index expansion for the window's texture.
#include "zelmora/platform/frontend/colour_table.h"

#include <cstddef>

namespace pc::frontend {

namespace {
uint32_t Widen(uint8_t v) {
  v &= 0x3F;
  return static_cast<uint32_t>((v << 2) | (v >> 4));
}
}  // namespace

void BuildColourTable(const uint8_t* dac, uint32_t* table) {
  for (int i = 0; i < 256; ++i) {
    const uint8_t* entry = dac + 3 * i;
    table[i] = 0xFF000000u | Widen(entry[0]) << 16 | Widen(entry[1]) << 8 | Widen(entry[2]);
  }
}

void ExpandIndexed(const uint8_t* src, int width, int height, const uint32_t* table, uint8_t* dst, int pitch) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = src + static_cast<std::size_t>(y) * width;
    auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<std::size_t>(y) * pitch);
    for (int x = 0; x < width; ++x) out[x] = table[in[x]];
  }
}

}  // namespace pc::frontend
