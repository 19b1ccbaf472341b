// Rectangles of the virtual screen to and from bitmap files (the layout of the
// screen's bitmap files). Bytes outside the picture are written as 0 and never read into.
#include <cstdio>
#include <vector>

#include "zelmora/core/safe_file.h"
#include "zelmora/imagefile/file_words.h"
#include "zelmora/text/message.h"
#include "zelmora/vscreen/vscreen_internal.h"

int16_t VsSaveBitmap(int16_t x, int16_t y, int16_t w, int16_t h, const char* path) {
  using namespace zelmora::imagefile;
  // A negative size holds no pixels; the header says so, so the file stays readable.
  const int16_t width = w > 0 ? w : 0;
  const int16_t height = h > 0 ? h : 0;
  const bool saved = zelmora::WriteFileSafely(path, [&](std::FILE* file) {
    WriteWord(file, static_cast<uint16_t>(width));
    WriteWord(file, static_cast<uint16_t>(height));
    std::vector<uint8_t> row(static_cast<size_t>(width));
    for (int32_t i = 0; i < height; ++i) {
      std::fill(row.begin(), row.end(), 0);
      VsGetSpan(row.data(), x, static_cast<int16_t>(y + i), width);
      std::fwrite(row.data(), 1, row.size(), file);
    }
  });
  if (!saved) {
    ShowError("Bitmap file not saved...", ErrorWait);
    return -1;
  }
  return 0;
}

int16_t VsLoadBitmap(int16_t x, int16_t y, const char* path) {
  using namespace zelmora::imagefile;
  std::FILE* file = zelmora::OpenForReading(path);
  if (file == nullptr) {
    ShowError("Bitmap file not found...", ErrorWait);
    return -1;
  }
  const uint16_t width = ReadWord(file);
  const uint16_t height = ReadWord(file);
  // A short file ends the rectangle where its bytes end; the rest stays as it was.
  std::vector<uint8_t> row(width);
  for (int32_t i = 0; i < height; ++i) {
    const size_t got = std::fread(row.data(), 1, width, file);
    zelmora::vscreen::Picture().Row(y + i).Copy(x, row.data(), static_cast<int64_t>(got));
    if (got < width) break;
  }
  std::fclose(file);
  return 0;
}
