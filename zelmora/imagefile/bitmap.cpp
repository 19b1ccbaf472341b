// Bitmap files: the whole screen moved bank by bank straight between the file and
// the video windows (the screen target's bank walk), rectangles row by row through
// the banked spans.
#include "zelmora/imagefile/bitmap.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "zelmora/core/bank.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/rows.h"
#include "zelmora/core/safe_file.h"
#include "zelmora/core/screen_target.h"
#include "zelmora/imagefile/file_words.h"
#include "zelmora/text/message.h"

namespace zelmora::imagefile {
namespace {

constexpr const char* kNotFound = "Bitmap file not found...";
using Screen = zelmora::core::ScreenTarget;

// Mode 0x13's screen is one window that no bank call reaches.
bool OneWindow() { return ScreenHeight <= 200; }

// Each window's bytes go in two equal pieces, as they did through 16-bit counts.
template <typename Transfer>
void InTwoPieces(uint32_t bytes, Transfer transfer) {
  transfer(0, bytes / 2);
  transfer(bytes / 2, bytes - bytes / 2);
}

}  // namespace
}  // namespace zelmora::imagefile

using namespace zelmora::imagefile;

int16_t SaveScreen(const char* path) {
  const bool saved = zelmora::WriteFileSafely(path, [](std::FILE* file) {
    WriteWord(file, ScreenWidth);
    WriteWord(file, ScreenHeight);
    Screen::EachBank<Screen::Window::Read>(OneWindow(), [file](const uint8_t* view, uint32_t bytes) {
      InTwoPieces(bytes, [&](uint32_t at, uint32_t n) { std::fwrite(view + at, 1, n, file); });
    });
  });
  if (!saved) {
    ShowError("Bitmap file not created...", ErrorWait);
    return -1;
  }
  return 0;
}

int16_t LoadScreen(const char* path) {
  std::FILE* file = zelmora::OpenForReading(path);
  if (file == nullptr) {
    ShowError(kNotFound, ErrorWait);
    return -1;
  }
  // Each piece is read straight into the window, not through a buffer of the file's.
  std::setvbuf(file, nullptr, _IONBF, 0);
  // The header is skipped: the bytes are read for the size of the current mode.
  uint8_t header[4];
  (void)std::fread(header, 1, sizeof header, file);
  // One read a window: two halves put the same bytes there, at twice the calls.
  Screen::EachBank<Screen::Window::Write>(OneWindow(), [file](uint8_t* view, uint32_t bytes) {
    (void)std::fread(view, 1, bytes, file);
  });
  ScreenDirty = 1;
  std::fclose(file);
  return 0;
}

int16_t SaveBitmap(int16_t x, int16_t y, int16_t w, int16_t h, const char* path) {
  // A negative size holds no pixels; the header says so, so the file stays readable.
  const uint16_t width = static_cast<uint16_t>(std::max<int16_t>(w, 0));
  const uint16_t height = static_cast<uint16_t>(std::max<int16_t>(h, 0));
  const bool saved = zelmora::WriteFileSafely(path, [&](std::FILE* file) {
    WriteWord(file, width);
    WriteWord(file, height);
    SelectReadBank(x, y);
    // Bytes off the screen (out of contract) are written as 0.
    std::vector<uint8_t> row(width);
    for (int32_t r = y; r < int32_t{y} + height; ++r) {
      std::fill(row.begin(), row.end(), 0);
      zelmora::core::GetScreenRow(row.data(), x, r, width);
      std::fwrite(row.data(), 1, width, file);
    }
  });
  if (!saved) {
    ShowError("Bitmap file not saved...", ErrorWait);
    return -1;
  }
  return 0;
}

int16_t LoadBitmap(int16_t x, int16_t y, const char* path) {
  std::FILE* file = zelmora::OpenForReading(path);
  if (file == nullptr) {
    ShowError(kNotFound, ErrorWait);
    return -1;
  }
  const uint16_t width = ReadWord(file);
  const uint16_t height = ReadWord(file);
  SelectWriteBank(x, y);
  // A short file ends the rectangle where its bytes end; the rest stays as it was.
  std::vector<uint8_t> row(width);
  for (int32_t r = y; r < int32_t{y} + height; ++r) {
    const size_t got = std::fread(row.data(), 1, width, file);
    zelmora::core::PutScreenRow(x, r, row.data(), static_cast<uint32_t>(got));
    if (got < width) break;
  }
  ScreenDirty = 1;
  std::fclose(file);
  return 0;
}

namespace zelmora::imagefile {
namespace {

// Opens `path` and hands the file to `query`; 0 after the report when it cannot be opened.
template <typename Query>
uint16_t QueryBitmap(const char* path, Query query) {
  std::FILE* file = zelmora::OpenForReading(path);
  if (file == nullptr) {
    ShowError(kNotFound, ErrorWait);
    return 0;
  }
  const uint16_t result = query(file);
  std::fclose(file);
  return result;
}

}  // namespace
}  // namespace zelmora::imagefile

uint16_t BitmapWidth(const char* path) {
  return QueryBitmap(path, [](std::FILE* file) { return ReadWord(file); });
}

uint16_t BitmapHeight(const char* path) {
  return QueryBitmap(path, [](std::FILE* file) {
    ReadWord(file);
    return ReadWord(file);
  });
}

uint16_t BitmapPlanes(const char* path) {
  return QueryBitmap(path, [](std::FILE* file) -> uint16_t {
    const uint32_t length = FileLength(file);
    const uint16_t width = ReadWord(file);
    const uint32_t image = uint32_t{width} * ReadWord(file);
    // An empty image (width or height 0) counts no images rather than dividing by 0.
    if (image == 0 || length < 4) return 0;
    return static_cast<uint16_t>((length - 4) / image);
  });
}
