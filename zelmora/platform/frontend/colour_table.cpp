// Colour table and index expansion for the window's texture.
#include "zelmora/platform/frontend/colour_table.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace pc::frontend {

namespace {
uint32_t Widen(uint8_t v) {
  v &= 0x3F;
  return static_cast<uint32_t>((v << 2) | (v >> 4));
}
// The shift that brings byte i of a word read from memory to the bottom.
constexpr int ByteShift(int i) { return std::endian::native == std::endian::little ? i : 7 - i; }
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

void ExpandIndexed(const uint8_t* src, int width, int height, const uint32_t* table, uint8_t* dst, int pitch,
                   uint8_t* copy) {
  for (int y = 0; y < height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width;
    const uint8_t* in = src + row;
    auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<std::size_t>(y) * pitch);
    uint8_t* kept = copy != nullptr ? copy + row : nullptr;
    int x = 0;
    // Eight indices read at once and held in a register: the stores of pixels
    // cannot change them, so nothing is read again, and the copy is one store.
    for (; x + 8 <= width; x += 8) {
      uint64_t eight;
      std::memcpy(&eight, in + x, sizeof eight);
      if (kept != nullptr) std::memcpy(kept + x, &eight, sizeof eight);
      for (int i = 0; i < 8; ++i) out[x + i] = table[(eight >> (8 * ByteShift(i))) & 0xFF];
    }
    for (; x < width; ++x) {
      if (kept != nullptr) kept[x] = in[x];
      out[x] = table[in[x]];
    }
  }
}

}  // namespace pc::frontend
