/*
 * Counts matching pixels one by one over half-open ranges, so an empty or reversed rectangle gives
 * 0.
 */
#include "screen_reading.h"

#include "support/graphics.h"
#include "zelmora/platform/pc.h"

namespace textcheck {

int CountColour(int x0, int y0, int x1, int y1, uint8_t colour) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += testsupport::VideoPixel(x, y) == colour;
  return n;
}

}  // namespace textcheck
