// The sprite-file layout, which sprite, bitmap and PIX files share: a 16-bit
// width, a 16-bit height (little-endian), then planes of width x height bytes.
#pragma once
#include <cstdint>
#include <string>

#include "tools/convert/convert.h"

namespace convert {

struct SpriteLayout {
  uint32_t width = 0, height = 0, planes = 0;
  Bytes pixels;  // the planes one after another, rows top to bottom
};

// A Failure names `name` when the file holds no whole plane or ends inside one.
SpriteLayout ParseSpriteLayout(const Bytes& file, const std::string& name);
Bytes SpriteLayoutFile(uint16_t width, uint16_t height, const Bytes& pixels);

}  // namespace convert
