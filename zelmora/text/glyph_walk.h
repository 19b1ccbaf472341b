// A glyph's rows drawn into any target (core/target.h), for the text cursor of
// the screen and of the virtual screen; where the cursor wraps is the caller's.
#pragma once
#include <bit>
#include <cstdint>
#include <climits>
#include <cstring>

#include "zelmora/core/graphstate.h"
#include "zelmora/core/target.h"
#include "zelmora/text/font.h"

namespace zelmora::text {

constexpr uint8_t kRowBits = 8;  // a glyph row is one byte, bit 7 leftmost

// Each row byte spread to eight bytes in memory order: 0xFF where its bit is set.
struct SpreadRows {
  uint8_t bytes[256][kRowBits];
};
constexpr SpreadRows MakeSpreadRows() {
  SpreadRows spread{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int j = 0; j < kRowBits; ++j) spread.bytes[bits][j] = (bits & (0x80 >> j)) != 0 ? 0xFF : 0;
  }
  return spread;
}
inline constexpr SpreadRows kSpreadRows = MakeSpreadRows();

inline uint64_t SpreadRow(uint8_t bits) {
  uint64_t mask;
  std::memcpy(&mask, kSpreadRows.bytes[bits], sizeof mask);
  return mask;
}

constexpr uint32_t kScannedRows = 16;  // glyphs up to this tall find their ink rows in two words

// Bit i set where row i of the kScannedRows at rows has a bit of drawn: no branch
// on the glyph's shape, whose first and last ink rows differ from one character to the next.
inline uint32_t InkRows(const uint8_t* rows, uint8_t drawn) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu, kHigh = 0x8080808080808080u;
  uint32_t found = 0;
  for (uint32_t half = 0; half < kScannedRows / 8; ++half) {
    uint64_t word;
    std::memcpy(&word, rows + half * 8, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const uint64_t ink = word & (0x0101010101010101u * drawn);
    const uint64_t nonzero = (((ink & kLow7) + kLow7) | ink) & kHigh;  // the top bit of each byte with ink
    // Gathers the eight top bits into one byte, row 0 lowest.
    found |= static_cast<uint32_t>(((nonzero >> 7) * 0x0102040810204080u) >> 56) << (half * 8);
  }
  return found;
}

// One glyph row of 8 columns at cell: ink where a bit is set, else back (opaque)
// or the byte as it was, stored as one 8-byte word.
inline void BlendRow(uint8_t* cell, uint8_t bits, uint8_t ink, uint8_t back, bool opaque) {
  const uint64_t mask = SpreadRow(bits);
  uint64_t bytes = 0x0101010101010101u * back;
  if (!opaque) std::memcpy(&bytes, cell, sizeof bytes);
  bytes = ((0x0101010101010101u * ink) & mask) | (bytes & ~mask);
  std::memcpy(cell, &bytes, sizeof bytes);
}

// Glyph c with its top-left corner at (x, y): set bits in ink, clear ones in back
// when opaque. A cell wider than a row byte draws only its 8 columns, and rows
// that would lie past FontData are not drawn. Coordinates wrap at 16 bits.
template <typename Target>
void WalkGlyph(const Target& target, int16_t x, int16_t y, uint8_t c, uint8_t ink, uint8_t back, bool opaque) {
  const uint8_t columns = FontWidth < kRowBits ? FontWidth : kRowBits;
  const auto drawn = static_cast<uint8_t>(0xFF00 >> columns);  // the row bits of those columns
  const bool whole = x <= INT16_MAX - kRowBits;  // no column wraps at 16 bits
  const uint32_t start = static_cast<uint32_t>(c) * FontHeight;
  const uint8_t* rows = FontData + start;
  if (columns == 0 || start >= FontDataBytes) return;
  const uint32_t count = FontHeight < FontDataBytes - start ? FontHeight : FontDataBytes - start;
  // The rows that store anything: all of them when opaque, else those from the
  // first to the last with ink.
  uint32_t first = 0, end = count;
  if (!opaque && count <= kScannedRows && start + kScannedRows <= FontDataBytes) {
    const uint32_t ink = InkRows(rows, drawn) & ((1u << count) - 1);
    if (ink == 0) return;
    first = static_cast<uint32_t>(std::countr_zero(ink));
    end = static_cast<uint32_t>(std::bit_width(ink));
  } else if (!opaque) {
    while (first < end && (rows[first] & drawn) == 0) ++first;
    while (end > first && (rows[end - 1] & drawn) == 0) --end;
    if (first == end) return;
  }
  // Rows in one bank, on the target, take one pointer from the first of them with
  // ink (so that the window moves where that row's store would move it); any other
  // row its own. Rows of 8 columns wholly on a row in one bank are one 8-byte blend
  // each (BlendRow), the rest go pixel by pixel.
  const bool blended = columns == kRowBits && whole;
  const auto blend = [&](core::StraightRows straight, uint32_t from) {
    uint8_t* cell = straight.first + x;
    for (uint32_t i = from; i < from + straight.count; ++i, cell += straight.stride) BlendRow(cell, rows[i], ink, back, opaque);
  };
  // The common case, all rows in one bank, first: it stays as short as one Straight.
  if (blended) {
    if (auto straight = target.Straight(y + static_cast<int32_t>(first), static_cast<int32_t>(end - first), x, kRowBits)) {
      straight.count = end - first;
      blend(straight, first);
      return;
    }
  }
  for (uint32_t i = first; i < end; ++i) {
    const uint8_t bits = rows[i] & drawn;
    if (bits == 0 && !opaque) continue;
    if (blended) {
      if (const auto straight = target.StraightFrom(y + static_cast<int32_t>(i), static_cast<int32_t>(end - i), x,
                                                    kRowBits)) {
        blend(straight, i);
        i += straight.count - 1;
        continue;
      }
    }
    auto row = target.Row(static_cast<int16_t>(y + i));
    if (uint8_t* cell = blended ? row.Direct(x, kRowBits) : nullptr) {
      BlendRow(cell, bits, ink, back, opaque);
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
