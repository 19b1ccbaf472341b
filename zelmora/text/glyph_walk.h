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

// One glyph row of 8 columns at cell: ink where a bit is set, else back (opaque)
// or the byte as it was, stored as one 8-byte word.
inline void BlendRow(uint8_t* cell, uint8_t bits, uint64_t inkBytes, uint64_t backBytes, bool opaque) {
  const uint64_t mask = SpreadRow(bits);
  uint64_t bytes = backBytes;
  if (!opaque) std::memcpy(&bytes, cell, sizeof bytes);
  bytes = (inkBytes & mask) | (bytes & ~mask);
  std::memcpy(cell, &bytes, sizeof bytes);
}

// What every glyph of one string shares: the font's cell and the colours, taken
// when the string starts (nothing runs between its glyphs that could change them).
struct GlyphStyle {
  uint8_t columns;  // FontWidth, at most the 8 of a row byte
  uint8_t drawn;    // the row bits of those columns
  uint8_t height;   // FontHeight
  uint8_t ink, back;
  bool opaque;
  uint64_t inkBytes, backBytes;  // ink and back in each byte of a blended row
  // The first kScannedRows bytes from a glyph's first row as ScannedRows reads them,
  // two words: drawn in each byte that is a row of the glyph, 0 in the others.
  uint64_t scanned[2];

  static GlyphStyle Current(uint8_t ink, uint8_t back, bool opaque) {
    const uint8_t columns = FontWidth < kRowBits ? FontWidth : kRowBits;
    const auto drawn = static_cast<uint8_t>(0xFF00 >> columns);
    // Row r is byte r % 8 of word r / 8, counted from the lowest (as ScannedRows reads them).
    const uint64_t spread = 0x0101010101010101u * drawn;
    const auto rows = [&](uint32_t from) -> uint64_t {
      if (FontHeight <= from) return 0;
      return FontHeight - from >= 8 ? spread : spread & ((uint64_t{1} << (8 * (FontHeight - from))) - 1);
    };
    return {columns, drawn, FontHeight, ink, back, opaque, 0x0101010101010101u * ink, 0x0101010101010101u * back,
            {rows(0), rows(8)}};
  }
};

// A glyph's row bytes and the rows of them that store anything: all of them when
// opaque, else those from the first to the last with ink; none when first == end.
struct GlyphRows {
  const uint8_t* rows = nullptr;
  uint32_t first = 0, end = 0;
};

// The rows from the first to the last with ink of a glyph no taller than
// kScannedRows, from its row bytes read as two words (masked as in GlyphStyle):
// no branch on the glyph's shape, whose ink rows differ from one character to the next.
inline GlyphRows ScannedRows(const uint8_t* rows, const uint64_t (&scanned)[2]) {
  uint64_t low, high;
  std::memcpy(&low, rows, sizeof low);
  std::memcpy(&high, rows + sizeof low, sizeof high);
  if constexpr (std::endian::native == std::endian::big) {  // row 0 in the lowest byte
    low = __builtin_bswap64(low);
    high = __builtin_bswap64(high);
  }
  low &= scanned[0];
  high &= scanned[1];
  if ((low | high) == 0) return {};
  const auto first = static_cast<uint32_t>(low != 0 ? std::countr_zero(low) / 8 : 8 + std::countr_zero(high) / 8);
  const auto end = static_cast<uint32_t>(high != 0 ? 16 - std::countl_zero(high) / 8 : 8 - std::countl_zero(low) / 8);
  return {rows, first, end};
}

// Glyph c's rows; rows that would lie past FontData are not drawn. A glyph of at
// most kScannedRows rows lies wholly in FontData, with kScannedRows bytes from its first.
inline GlyphRows FindRows(const GlyphStyle& style, uint8_t c) {
  const uint32_t start = static_cast<uint32_t>(c) * style.height;
  if (style.columns == 0 || start >= FontDataBytes) return {};
  const uint8_t* rows = FontData + start;
  const uint32_t count = style.height < FontDataBytes - start ? style.height : FontDataBytes - start;
  if (style.opaque) return {rows, 0, count};
  if (style.height <= kScannedRows) return ScannedRows(rows, style.scanned);
  uint32_t first = 0, end = count;
  while (first < end && (rows[first] & style.drawn) == 0) ++first;
  while (end > first && (rows[end - 1] & style.drawn) == 0) --end;
  return {rows, first, end};
}

// Rows first .. end - 1 of a glyph of 8 columns, row first at cell, each one BlendRow.
inline void BlendRows(uint8_t* cell, uint32_t stride, GlyphRows glyph, uint64_t inkBytes, uint64_t backBytes,
                      bool opaque) {
  const uint8_t* const end = glyph.rows + glyph.end;
#pragma GCC unroll 2
  for (const uint8_t* bits = glyph.rows + glyph.first; bits != end; ++bits, cell += stride) {
    BlendRow(cell, *bits, inkBytes, backBytes, opaque);
  }
}

// The rows of a glyph with its top-left corner at (x, y): set bits in ink, clear
// ones in back when opaque. A cell wider than a row byte draws only its 8 columns.
// Coordinates wrap at 16 bits.
template <core::DrawTarget Target>
void PlaceGlyph(const Target& target, int16_t x, int16_t y, GlyphRows glyph, const GlyphStyle& style) {
  const uint8_t columns = style.columns, drawn = style.drawn;
  const bool opaque = style.opaque;
  const uint32_t end = glyph.end;
  const uint8_t* rows = glyph.rows;
  // Rows in one bank, on the target, take one pointer from the first of them with
  // ink (so that the window moves where that row's store would move it). Rows of 8
  // columns wholly on a row in one bank are one 8-byte blend each (BlendRow), the
  // rest go pixel by pixel.
  const bool blended = columns == kRowBits && x <= INT16_MAX - kRowBits;  // no column wraps at 16 bits
  for (uint32_t i = glyph.first; i < end; ++i) {
    const uint8_t bits = rows[i] & drawn;
    if (bits == 0 && !opaque) continue;
    if (blended) {
      if (const auto straight = target.Rows(y + static_cast<int32_t>(i), static_cast<int32_t>(end - i), x, kRowBits,
                                            core::Reach::From)) {
        BlendRows(straight.first + x, straight.stride, {rows, i, i + straight.count}, style.inkBytes,
                  style.backBytes, opaque);
        i += straight.count - 1;
        continue;
      }
    }
    auto row = target.Row(static_cast<int16_t>(y + i));
    if (!opaque) {  // only the set bits, from the left
      for (uint8_t rest = bits; rest != 0;) {
        const int j = std::countl_zero(rest);
        row.Pixel(static_cast<int16_t>(x + j), style.ink);
        rest = static_cast<uint8_t>(rest ^ (0x80 >> j));
      }
      continue;
    }
    if constexpr (requires { row.Pixels(x, rows, 0u); }) {
      if (x <= INT16_MAX - kRowBits) {  // no column wraps at 16 bits
        uint8_t colours[kRowBits];
        for (uint8_t j = 0; j < columns; ++j) colours[j] = (bits & (0x80 >> j)) != 0 ? style.ink : style.back;
        row.Pixels(x, colours, columns);
        continue;
      }
    }
    uint8_t mask = 0x80;
    for (uint8_t j = 0; j < columns; ++j, mask >>= 1) {
      row.Pixel(static_cast<int16_t>(x + j), (bits & mask) != 0 ? style.ink : style.back);
    }
  }
}

// Glyph c with its top-left corner at (x, y), as PlaceGlyph draws it.
template <core::DrawTarget Target>
void WalkGlyph(const Target& target, int16_t x, int16_t y, uint8_t c, uint8_t ink, uint8_t back, bool opaque) {
  const GlyphStyle style = GlyphStyle::Current(ink, back, opaque);
  PlaceGlyph(target, x, y, FindRows(style, c), style);
}

constexpr int16_t kLeftMargin = 3;  // TextX after a wrap

// The first length characters of text at the cursor (TextX, TextY) in DrawColor
// (and BackColor when opaque), the cursor advanced past each; a cursor past
// lastColumn, seen unsigned, first wraps to the left margin one cell lower.
// Each glyph is drawn as WalkGlyph draws it. While a line of text stays on the
// same rows and those rows are straight in the target (one bank, all on it), the
// line's block is taken once, at its first glyph that stores anything (where that
// glyph's own rows would move the window), and each glyph is an offset in it.
template <bool opaque, core::DrawTarget Target>
void WalkTextOf(const Target& target, const char* text, uint8_t length, uint16_t lastColumn) {
  const GlyphStyle style = GlyphStyle::Current(DrawColor, BackColor, opaque);
  const auto advance = static_cast<int16_t>(FontWidth + CharSpacing);
  const auto width = static_cast<uint32_t>(target.RowWidth());
  // Glyphs up to lastColumn lie wholly on a row; the block's rows are whole rows.
  const bool blended = style.columns == kRowBits && uint32_t{lastColumn} + kRowBits <= width;
  const uint64_t inkBytes = style.inkBytes, backBytes = style.backBytes;
  int16_t x = TextX, y = TextY;  // kept here: the glyphs' stores cannot move the cursor
  uint8_t* line = nullptr;       // column 0 of the line's first row, once taken and straight
  uint32_t stride = 0;
  bool taken = false;  // whether the line's block was looked for
  for (uint8_t i = 0; i < length; ++i) {
    if (static_cast<uint16_t>(x) > lastColumn) {
      x = kLeftMargin;
      y = static_cast<int16_t>(y + style.height);
      line = nullptr;
      taken = false;
    }
    const GlyphRows glyph = FindRows(style, static_cast<uint8_t>(text[i]));
    if (glyph.first != glyph.end) {
      if (!taken && blended) {
        const auto block = target.Rows(y, style.height, 0, width, core::Reach::All);
        line = block.first;
        stride = block.stride;
        taken = true;
      }
      if (line != nullptr) {
        BlendRows(line + glyph.first * stride + static_cast<uint16_t>(x), stride, glyph, inkBytes, backBytes, opaque);
      } else {
        PlaceGlyph(target, x, y, glyph, style);
      }
    }
    x = static_cast<int16_t>(x + advance);
  }
  TextX = x;
  TextY = y;
}

// WalkTextOf with the choice of opaque glyphs made once, outside its loop.
template <core::DrawTarget Target>
void WalkText(const Target& target, const char* text, uint8_t length, uint16_t lastColumn, bool opaque) {
  opaque ? WalkTextOf<true>(target, text, length, lastColumn) : WalkTextOf<false>(target, text, length, lastColumn);
}

}  // namespace zelmora::text
