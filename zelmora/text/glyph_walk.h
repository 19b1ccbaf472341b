// A glyph's rows drawn into any target (core/target.h), for the text cursor of
// the screen and of the virtual screen; where the cursor wraps is the caller's.
#pragma once
#include <cstdint>
#include <climits>

#include "zelmora/core/graphstate.h"
#include "zelmora/text/font.h"

namespace zelmora::text {

constexpr uint8_t kRowBits = 8;  // a glyph row is one byte, bit 7 leftmost

// Glyph c with its top-left corner at (x, y): set bits in ink, clear ones in back
// when opaque. A cell wider than a row byte draws only its 8 columns, and rows
// that would lie past FontData are not drawn. Coordinates wrap at 16 bits.
template <typename Target>
void WalkGlyph(const Target& target, int16_t x, int16_t y, uint8_t c, uint8_t ink, uint8_t back, bool opaque) {
  const uint8_t columns = FontWidth < kRowBits ? FontWidth : kRowBits;
  const auto drawn = static_cast<uint8_t>(0xFF00 >> columns);  // the row bits of those columns
  const bool whole = x <= INT16_MAX - kRowBits;  // no column wraps at 16 bits
  const uint32_t start = static_cast<uint32_t>(c) * FontHeight;
  for (uint32_t i = 0; i < FontHeight && start + i < FontDataBytes; ++i) {
    const uint8_t bits = FontData[start + i] & drawn;
    if (columns == 0 || (bits == 0 && !opaque)) continue;
    auto row = target.Row(static_cast<int16_t>(y + i));
    if (uint8_t* cell = whole ? row.Direct(x, columns) : nullptr) {
      uint8_t mask = 0x80;
      for (uint8_t j = 0; j < columns; ++j, mask >>= 1) {
        if (bits & mask) {
          cell[j] = ink;
        } else if (opaque) {
          cell[j] = back;
        }
      }
      continue;
    }
    uint8_t mask = 0x80;
    for (uint8_t j = 0; j < columns; ++j, mask >>= 1) {
      if (bits & mask) {
        row.Pixel(static_cast<int16_t>(x + j), ink);
      } else if (opaque) {
        row.Pixel(static_cast<int16_t>(x + j), back);
      }
    }
  }
}

}  // namespace zelmora::text
