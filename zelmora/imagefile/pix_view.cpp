// PIX rectangles in a view: each row read from its place in the file and drawn as
// one span; what the picture does not cover of the view is filled with BackColor.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "zelmora/core/bank_internal.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/rows.h"
#include "zelmora/core/safe_file.h"
#include "zelmora/imagefile/file_words.h"
#include "zelmora/imagefile/pcx.h"
#include "zelmora/text/message.h"

int16_t LoadPixView(uint16_t sx, uint16_t sy, uint16_t frame, const ViewRect* view, const char* path) {
  using namespace zelmora;
  std::FILE* file = zelmora::OpenForReading(path);
  if (file == nullptr) {
    ShowError("Bitmap file not found...", ErrorWait);
    return -1;
  }
  const uint16_t w = imagefile::ReadWord(file);
  const uint16_t h = imagefile::ReadWord(file);
  // A start past the picture shows its last 8 columns or rows; a picture narrower
  // than 8 is shown from its start rather than from a wrapped position.
  if (sx > w) sx = w > 8 ? static_cast<uint16_t>(w - 8) : 0;
  if (sy > h) sy = h > 8 ? static_cast<uint16_t>(h - 8) : 0;
  const uint32_t columns = std::min<uint32_t>(w - sx, view->width);
  const uint32_t rows = std::min<uint32_t>(h - sy, view->height);
  // Offsets are taken whole: a large frame number seeks past the file, never wraps back into it.
  uint64_t offset = 4 + uint64_t{frame} * w * h + uint64_t{sy} * w + sx;
  std::vector<uint8_t> row(columns);
  for (uint32_t r = 0; r < rows; ++r, offset += w) {
    const int32_t y = view->y + static_cast<int32_t>(r);
    if (!core::RowVisible(y)) continue;
    size_t got = 0;
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0) got = std::fread(row.data(), 1, columns, file);
    core::PutScreenRow(view->x, y, row.data(), static_cast<uint32_t>(got));
    core::FillSpan(view->x + static_cast<int32_t>(columns), y, static_cast<int32_t>(view->width - columns), BackColor);
  }
  for (uint32_t r = rows; r < view->height; ++r) {
    core::FillSpan(view->x, view->y + static_cast<int32_t>(r), view->width, BackColor);
  }
  std::fclose(file);
  ScreenDirty = 1;
  return 0;
}
