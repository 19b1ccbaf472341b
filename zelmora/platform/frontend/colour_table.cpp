// Colour table and index expansion for the window's texture.
#include "zelmora/platform/frontend/colour_table.h"

#include <cstddef>
#include <cstring>

namespace pc::frontend {

namespace {
uint32_t Widen(uint8_t v) {
  v &= 0x3F;
  return static_cast<uint32_t>((v << 2) | (v >> 4));
}
}  // namespace

void BuildColourTable(const uint8_t* dac, uint32_t* table, PixelOrder order) {
  for (int i = 0; i < 256; ++i) {
    const uint8_t* entry = dac + 3 * i;
    const uint32_t r = Widen(entry[0]), g = Widen(entry[1]), b = Widen(entry[2]);
    if (order == PixelOrder::Argb) {
      table[i] = 0xFF000000u | r << 16 | g << 8 | b;
    } else {
      const uint8_t bytes[4] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 0xFF};
      std::memcpy(&table[i], bytes, sizeof bytes);
    }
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
