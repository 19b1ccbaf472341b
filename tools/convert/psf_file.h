// PSF console fonts (PSF1 and PSF2, plain or gzip-compressed) as the glyphs of a font file.
#pragma once
#include <cstdint>
#include <string>

#include "tools/convert/convert.h"

namespace convert {

constexpr uint32_t kGlyphs = 256;                             // a font file holds 256 glyphs
constexpr uint32_t kMaxFontHeight = 4096 / kGlyphs;           // 16 rows of one byte

// The glyphs of a PSF font, one byte a row (fonts up to 8 pixels wide).
struct Psf {
  uint32_t width = 0, height = 0, glyphs = 0;
  Bytes rows;  // glyph g's rows at g * height, bit 7 leftmost; 256 glyphs
};

// A Failure names `path` when the file is no PSF font, is damaged, or has glyphs a font file cannot hold.
Psf ParsePsf(const Bytes& file, const std::string& path);

}  // namespace convert
