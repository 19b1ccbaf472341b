// The converter's reader of the sprite-file layout (sprites, PIX and bitmap
// files): what it accepts is whole planes, and writes back byte for byte.
#include <cstdlib>

#include "tools/convert/sprite_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const convert::Bytes file(data, data + size);
  convert::SpriteLayout layout;
  try {
    layout = convert::ParseSpriteLayout(file, "input.spr");
  } catch (const convert::Failure&) {
    return 0;
  }
  const std::size_t plane = std::size_t{layout.width} * layout.height;
  if (plane == 0 || layout.planes == 0 || layout.pixels.size() != plane * layout.planes) std::abort();
  if (convert::SpriteLayoutFile(static_cast<uint16_t>(layout.width), static_cast<uint16_t>(layout.height),
                                layout.pixels) != file) {
    std::abort();
  }
  return 0;
}
