// PNG through libpng's simplified interface, all in memory.
#include "tools/convert/png_file.h"

#include <png.h>

namespace convert {
namespace {

// A sheet of 255 planes in one row, each up to 65,535 wide, stays below this.
constexpr uint64_t kMaxPixels = 1u << 24;

}  // namespace

// Reads in libpng's two steps: the first gives size and format, the second fills buffers sized
// from them. The rgba bytes are filled for both kinds of picture, while indices and colours stay
// empty unless the PNG has a palette.
RgbaPicture DecodePng(const Bytes& file, const std::string& name) {
  if (file.empty()) throw Failure(name + ": 0 bytes, not a PNG picture");
  png_image image{};
  // libpng requires the version to be set and the rest of the structure to be zero before the
  // first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
    throw Failure(name + ": not a PNG picture (" + image.message + ")");
  }
  // The header alone can claim gigabytes: the size is checked before any pixel is decoded.
  if (uint64_t{image.width} * image.height > kMaxPixels) {
    // The throw would skip any later cleanup, so libpng's state is released here.
    png_image_free(&image);
    throw Failure(name + ": " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                  " pixels; pictures of up to 16,777,216 pixels (4096 x 4096) are read, more than any sprite sheet needs");
  }
  const bool indexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  // Setting the format asks libpng to convert. It must be done before the size macros below, which
  // compute from it.
  image.format = indexed ? PNG_FORMAT_RGBA_COLORMAP : PNG_FORMAT_RGBA;
  RgbaPicture picture;
  picture.width = image.width;
  picture.height = image.height;
  Bytes& pixels = indexed ? picture.indices : picture.rgba;
  pixels.resize(PNG_IMAGE_SIZE(image));
  if (indexed) picture.colours.resize(PNG_IMAGE_COLORMAP_SIZE(image));
  // The null background asks for no blending, so alpha survives; a row stride of 0 means rows
  // without gaps.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, indexed ? picture.colours.data() : nullptr)) {
    const std::string message = image.message;
    png_image_free(&image);
    throw Failure(name + ": damaged PNG picture (" + message + ")");
  }
  if (indexed) {
    picture.rgba.reserve(picture.indices.size() * 4);
    for (uint8_t i : picture.indices) {
      picture.rgba.insert(picture.rgba.end(), &picture.colours[i * 4u], &picture.colours[i * 4u] + 4);
    }
  }
  return picture;
}

// Expects width times height indices, rows packed without gaps, and four bytes for each colour.
Bytes EncodeIndexedPng(uint32_t width, uint32_t height, const Bytes& indices, const Bytes& rgbaColours) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA_COLORMAP;
  // 1024 bytes of colours make 256 entries.
  image.colormap_entries = static_cast<png_uint_32>(rgbaColours.size() / 4);
  png_alloc_size_t size = 0;
  // This call only measures; the second one writes into a buffer of that size.
  if (!png_image_write_get_memory_size(image, size, 0, indices.data(), 0, rgbaColours.data())) {
    throw Failure(std::string("cannot encode the PNG picture (") + image.message + ")");
  }
  Bytes png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, indices.data(), 0, rgbaColours.data())) {
    throw Failure(std::string("cannot encode the PNG picture (") + image.message + ")");
  }
  // The write sets size to the bytes really used, so the vector is cut to match.
  png.resize(size);
  return png;
}

Bytes PngColours(const Palette& palette, bool transparentZero) {
  Bytes colours(256 * 4);
  for (std::size_t i = 0; i < 256; ++i) {
    // Entry 1 takes palette bytes 3 to 5 and fills colour bytes 4 to 6; byte 7 is its alpha.
    for (std::size_t c = 0; c < 3; ++c) colours[i * 4 + c] = Component8(palette[i * 3 + c]);
    colours[i * 4 + 3] = transparentZero && i == 0 ? 0 : 255;
  }
  return colours;
}

}  // namespace convert
