// The converter's PNG reader: any bytes as a picture, then, when one came out, its
// pixels checked against its size and its colour table, and written again.
#include <cstdlib>

#include "tools/convert/png_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  convert::RgbaPicture picture;
  try {
    picture = convert::DecodePng(convert::Bytes(data, data + size), "input.png");
  } catch (const convert::Failure&) {
    return 0;
  }
  const std::size_t pixels = std::size_t{picture.width} * picture.height;
  if (picture.rgba.size() != pixels * 4) std::abort();
  if (!picture.indices.empty()) {
    if (picture.indices.size() != pixels) std::abort();
    for (uint8_t i : picture.indices) {
      if (i * 4u >= picture.colours.size()) std::abort();
    }
  }
  // A small picture goes back out as spr2png writes one: its own indices, the first 256 colours.
  if (pixels <= 65536) {
    convert::Bytes indices(pixels);
    for (std::size_t p = 0; p < pixels; ++p) indices[p] = picture.rgba[p * 4];
    try {
      convert::EncodeIndexedPng(picture.width, picture.height, indices, convert::Bytes(256 * 4, 255));
    } catch (const convert::Failure&) {
      std::abort();
    }
  }
  return 0;
}
