// PNG pictures through libpng: read as 8-bit RGBA, written as 8-bit indexed.
#pragma once
#include <cstdint>
#include <string>

#include "tools/convert/convert.h"

namespace convert {

struct RgbaPicture {
  uint32_t width = 0, height = 0;
  Bytes rgba;  // 4 bytes a pixel, rows top to bottom
  // An indexed PNG also gives its indices and its colours (4 bytes an entry).
  Bytes indices, colours;
};

RgbaPicture DecodePng(const Bytes& file, const std::string& name);  // a Failure names `name`

// A picture of palette indices with `entries` colours (r, g, b, a each) as PNG bytes.
Bytes EncodeIndexedPng(uint32_t width, uint32_t height, const Bytes& indices, const Bytes& rgbaColours);

// The colours of a 6-bit palette as the 256 RGBA entries of a PNG, index 0
// transparent when `transparentZero`.
Bytes PngColours(const Palette& palette, bool transparentZero);

}  // namespace convert
