// PCX pictures on the screen: the coded lines decoded into a line buffer and each
// line that falls in the view drawn as one span.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "zelmora/core/graphstate.h"
#include "zelmora/core/rows.h"
#include "zelmora/core/safe_file.h"
#include "zelmora/imagefile/file_words.h"
#include "zelmora/imagefile/pcx.h"
#include "zelmora/imagefile/pcx_internal.h"
#include "zelmora/palette/palette.h"
#include "zelmora/platform/platform.h"
#include "zelmora/text/message.h"

namespace zelmora::imagefile {
namespace {

constexpr uint32_t kLineBufferBytes = 32000;
constexpr uint16_t kLongestLine = 30000;  // PcxLineLast above this is refused
static_assert(kLongestLine + 1 + PcxCodes::kSlack <= kLineBufferBytes, "a line's codes store past its end");

// The view fitted to the picture; PcxSrcX and PcxSrcY pulled back so that the
// window ends inside it. Sums are taken whole, so a large PcxSrcX cannot wrap
// past the check and reach beyond the line buffer.
void FitWindow(uint32_t& w, uint32_t& h) {
  if (w > PcxRight) w = uint32_t{PcxRight} + 1;
  if (h > PcxBottom) h = uint32_t{PcxBottom} + 1;
  if (PcxSrcY + h > PcxBottom) PcxSrcY = static_cast<uint16_t>(PcxBottom - h + 1);
  if (PcxSrcX + w > PcxRight) PcxSrcX = static_cast<uint16_t>(PcxRight - w + 1);
}

// A run's n bytes (at most 63) of one value: word stores, the last one overlapping,
// cheaper than a library fill for so few bytes.
void FillRun(uint8_t* dst, uint8_t value, uint32_t n) {
  if (n < 8) {
    for (uint32_t i = 0; i < n; ++i) dst[i] = value;
    return;
  }
  const uint64_t word = value * 0x0101010101010101u;
  for (uint32_t i = 0; i + 8 < n; i += 8) std::memcpy(dst + i, &word, 8);
  std::memcpy(dst + n - 8, &word, 8);
}

// Decodes until `rows` lines from PcxSrcY on are drawn at (x, y) on; false when
// the file ends first. A run that passes the end of a line goes on in the next.
bool DrawLines(std::FILE* file, uint8_t* line, int32_t x, int32_t y, uint32_t w, uint32_t rows) {
  const uint32_t lineBytes = uint32_t{PcxLineLast} + 1;
  PcxCodes codes(file);
  uint32_t p = 0, source = 0, drawn = 0;
  uint8_t count, value;
  while (drawn < rows) {
    // Codes short of the line's last byte go in without the exact walk below.
    if (p + 1 < lineBytes) {
      const uint32_t n = codes.DecodeBelow(line + p, lineBytes - p);
      p += n;
      if (n != 0) continue;
    }
    if (!codes.Next(count, value)) return false;
    if (count == 1 && p + 1 < lineBytes) {
      line[p++] = value;
      continue;
    }
    while (count > 0 && drawn < rows) {
      const uint32_t n = std::min<uint32_t>(count, lineBytes - p);
      FillRun(line + p, value, n);
      p += n;
      count = static_cast<uint8_t>(count - n);
      if (p < lineBytes) continue;
      if (source >= PcxSrcY) zelmora::core::PutScreenRow(x, y + static_cast<int32_t>(drawn++), line + PcxSrcX, w);
      ++source;
      p = 0;
    }
  }
  return true;
}

}  // namespace
}  // namespace zelmora::imagefile

using namespace zelmora::imagefile;

int16_t LoadPcxView(const ViewRect* view, const char* path) {
  if (ReadPcxHeader(path) < 0) {
    ScreenDirty = 1;
    return -2;
  }
  if (PcxLineLast > kLongestLine) {
    ShowError("Too big PCX file...", ErrorWait);
    return -3;
  }
  uint32_t w = view->width, h = view->height;
  FitWindow(w, h);
  std::FILE* file = zelmora::OpenForReading(path);
  if (file == nullptr) {
    ShowError("PCX file not found...", ErrorWait);
    return -1;
  }
  auto* line = static_cast<uint8_t*>(platform::FarAlloc(kLineBufferBytes));
  if (line == nullptr) {
    std::fclose(file);
    ShowError("No memory on TMP_PCX buffer", ErrorFatal);
    return -1;
  }
  ReadPcxPalette(file, FileLength(file));
  if (PcxSetPalette != 0) SetPalette(LibraryPalette);
  const bool whole = DrawLines(file, line, view->x, view->y, w, h);
  platform::FarFree(line);
  std::fclose(file);
  ScreenDirty = 1;
  return whole ? 0 : -4;
}

int16_t LoadPcx(const char* path) { return LoadPcxView(PcxView, path); }
