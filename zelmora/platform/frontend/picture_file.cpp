// The PNG writer behind the picture keys.
#include "zelmora/platform/frontend/picture_file.h"

#ifdef ZELMORA_HAVE_PNG
#include <png.h>
#endif

#include <cstdio>

#include "zelmora/platform/frontend/capture_files.h"

namespace pc::frontend {
namespace {

#ifdef ZELMORA_HAVE_PNG
// Copies the top two of the six bits into the low two, so the range ends stay exact: 0 gives 0, 63
// gives 252 | 3 = 255, and 32 gives 128 | 2 = 130.
uint8_t Widen(uint8_t v) { return static_cast<uint8_t>((v & 63) << 2 | (v & 63) >> 4); }

// Rows of `bytesPerPixel` bytes; a palette when `dac` is given.
bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height, int bytesPerPixel,
              const uint8_t* dac) {
  if (width <= 0 || height <= 0) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Volatile because it is set after setjmp and read after a possible longjmp, which would leave a
  // plain local indeterminate.
  volatile bool ok = false;
  // A libpng error jumps back here with a nonzero value, skipping the block and leaving `ok` false
  // for the shared cleanup below.
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 dac != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    if (dac != nullptr) {
      for (int i = 0; i < 256; ++i) palette[i] = {Widen(dac[3 * i]), Widen(dac[3 * i + 1]), Widen(dac[3 * i + 2])};
      png_set_PLTE(png, info, palette, 256);
    }
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(width) * bytesPerPixel;
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + stride * y);
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  // The call stands left of && so it runs even after a failure; buffered bytes may fail to reach
  // the disk only now.
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    RemovePartial(path);
  }
  return ok;
}
#endif

}  // namespace

bool WritePalettedPng(const std::string& path, const uint8_t* pixels, int width, int height, const uint8_t* dac) {
#ifdef ZELMORA_HAVE_PNG
  // `dac` must not be null: WritePng would then declare RGB rows while stepping one byte a pixel.
  return WritePng(path, pixels, width, height, 1, dac);
#else
  (void)path, (void)pixels, (void)width, (void)height, (void)dac;
  return false;
#endif
}

bool WriteRgbPng(const std::string& path, const uint8_t* rgb, int width, int height) {
#ifdef ZELMORA_HAVE_PNG
  // Rows are packed without padding: 320 pixels take 960 bytes.
  return WritePng(path, rgb, width, height, 3, nullptr);
#else
  (void)path, (void)rgb, (void)width, (void)height;
  return false;
#endif
}

}  // namespace pc::frontend
