// Writing the visible screen as a PNG picture or as the text screen's lines.
#include "zelmora/platform/headless/snapshot.h"

#ifdef ZELMORA_HAVE_PNG
#include <png.h>
#endif

#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

#include "zelmora/platform/pc.h"

namespace pc::headless {
namespace {

// Saves what the screen shows. WriteScreenPng asks for the screen's size, fetches its pixels as
// RGB and hands them to libpng row by row. WriteTextScreen writes the lines that TextScreen
// rebuilds from the whole console text. Both return false on failure, and FileCloser closes an
// opened file on either outcome.
constexpr std::size_t kColumns = 80, kRows = 25;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool WriteScreenPng(const std::string& path) {
  const int width = ScreenWidth(), height = ScreenHeight();
  // Text mode has width 0, so it fails here before a file is created or truncated.
  if (width <= 0 || height <= 0) return false;
#ifndef ZELMORA_HAVE_PNG
  (void)path;
  return false;  // a build without libpng (the web build) writes no pictures
#else
  std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  VisibleRgb(rgb.data());
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // A libpng error jumps back here with a nonzero result, so one branch cleans up after both
  // failures. The locals used after the jump are set before it and must stay unchanged later, or
  // their values would be indeterminate.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The closer drops the result of fclose, so a write error in buffered data has to surface here.
  return std::fflush(file.get()) == 0;
#endif
}

std::string TextScreen() {
  std::deque<std::string> lines(1);
  for (char c : ConsoleText()) {
    // A final newline leaves an empty line that counts towards the 25: after 25 short lines, each
    // ended by '\n', only the last 24 of them remain.
    if (c == '\n') {
      lines.emplace_back();
      continue;
    }
    if (c == '\r') continue;
    // Wrapping waits for the 81st character, so 80 characters and a '\n' make one line, not an
    // extra blank one.
    if (lines.back().size() == kColumns) lines.emplace_back();
    lines.back() += c;
  }
  while (lines.size() > kRows) lines.pop_front();
  std::string screen;
  for (const std::string& line : lines) screen += line + '\n';
  return screen;
}

bool WriteTextScreen(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  const std::string screen = TextScreen();
  return std::fwrite(screen.data(), 1, screen.size(), file.get()) == screen.size() && std::fflush(file.get()) == 0;
}

}  // namespace pc::headless
