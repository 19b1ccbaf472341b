#include "screen_reading.h"


#include "support/graphics.h"
#include "zelmora/platform/pc.h"

namespace textcheck {

std::vector<uint8_t> CellRows(int x, int y, int rows, uint8_t colour) {
  std::vector<uint8_t> out(rows);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < 8; ++j)
      if (testsupport::VideoPixel(x + j, y + i) == colour) out[i] |= static_cast<uint8_t>(0x80 >> j);
  return out;
}

int CountColour(int x0, int y0, int x1, int y1, uint8_t colour) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += testsupport::VideoPixel(x, y) == colour;
  return n;
}

uint64_t RegionHash(int x0, int y0, int x1, int y1) {
  uint64_t h = 1469598103934665603ull;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      h ^= testsupport::VideoPixel(x, y);
      h *= 1099511628211ull;
    }
  return h;
}

}  // namespace textcheck
