// Reading the pictures of the window test.
#include "screen_pictures.h"

#include <png.h>

#include <fstream>
#include <iterator>
#include <string>

#include "zelmora/platform/frontend/text_console.h"
#include "zelmora/platform/pc.h"

namespace sdlcheck {

namespace {
// The window's text colours: the card's colour 7 on black.
constexpr uint32_t kInk = 0xFFFFFFFF, kPaper = 0xFF000000;
}  // namespace

// Reads the header first for the size, then the pixels into a buffer of that size. A failure in
// either step gives nullopt, never a half-filled picture.
std::optional<Picture> ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer from it: 640 x 480 at 3 bytes a
  // pixel is 921600 bytes. It also makes libpng turn a palette picture into plain RGB.
  image.format = PNG_FORMAT_RGB;
  Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without padding, the layout Picture::At counts on.
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return std::nullopt;
  return picture;
}

// A file that cannot be opened reads as empty text, so the result is still two pictures, never an
// empty vector.
std::vector<Picture> TextPictures(const std::filesystem::path& path) {
  using pc::frontend::TextConsole;
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!text.empty() && text.back() == '\n') text.pop_back();  // the cursor's line ends nowhere
  TextConsole console;
  console.Write(text.data(), text.size());
  std::vector<Picture> pictures;
  for (bool cursor : {false, true}) {
    std::vector<uint32_t> argb(std::size_t{TextConsole::kWidth} * TextConsole::kHeight);
    console.Render(pc::CardFont, kInk, kPaper, cursor, reinterpret_cast<uint8_t*>(argb.data()), TextConsole::kWidth * 4);
    Picture picture{TextConsole::kWidth, TextConsole::kHeight, {}};
    for (uint32_t p : argb) {
      // Shifting the value, not reading its bytes, gives red, green and blue on any byte order and
      // drops the alpha, matching what ReadPng stores.
      picture.rgb.push_back(static_cast<uint8_t>(p >> 16));
      picture.rgb.push_back(static_cast<uint8_t>(p >> 8));
      picture.rgb.push_back(static_cast<uint8_t>(p));
    }
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

// Reads the whole file afresh on each call, so a caller that polls sees the screen as it is now.
std::optional<Picture> Framebuffer::Grab(int x, int y, int width, int height) const {
  std::ifstream in(file_, std::ios::binary);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 100 bytes hold 25 fields, enough for field 19, the last one read below.
  if (data.size() < 100) return std::nullopt;
  auto field = [&](int i) {  // the header's 32-bit fields, most significant byte first
    const uint8_t* p = &data[4 * i];
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  };
  const uint32_t headerSize = field(0), screenW = field(4), screenH = field(5), bitsPerPixel = field(11);
  const uint32_t bytesPerLine = field(12), colours = field(19);
  // The colour map lies between header and pixels, 12 bytes an entry: a header of 160 bytes and
  // 256 colours put the first pixel at 160 + 3072 = 3232.
  const std::size_t pixels = headerSize + 12u * colours;
  if (bitsPerPixel != 32 || x < 0 || y < 0 || width < 0 || height < 0 || x + width > int(screenW) ||
      y + height > int(screenH) || data.size() < pixels + std::size_t{bytesPerLine} * screenH) {
    return std::nullopt;
  }
  Picture picture{width, height, std::vector<uint8_t>(std::size_t(width) * height * 3)};
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // Rows are stepped by the file's own line length, which may include padding beyond 4 bytes a
      // pixel.
      const uint8_t* p = &data[pixels + std::size_t(y + row) * bytesPerLine + 4 * std::size_t(x + column)];
      uint8_t* out = &picture.rgb[(std::size_t(row) * width + column) * 3];
      out[0] = p[2];  // 0x00RRGGBB, least significant byte first
      out[1] = p[1];
      out[2] = p[0];
    }
  }
  return picture;
}

}  // namespace sdlcheck
