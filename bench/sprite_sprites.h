// Benchmark sprites: records of given planes taken from the far heap, and the
// opaque runs of plane 0 for the baselines that copy just those bytes.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zelmora/zelmora.h"

namespace spritebench {

inline Sprite MakeSprite(uint16_t w, uint8_t h, const std::vector<uint8_t>& pixels) {
  Sprite s{};
  s.pixels = static_cast<uint8_t*>(platform::FarAlloc(uint32_t{w} * h));
  std::memcpy(s.pixels, pixels.data(), uint32_t{w} * h);
  s.width = w;
  s.height = h;
  s.shownRows = h;
  s.planes = 1;
  return s;
}

// Counting bytes, never 0: an opaque picture.
inline std::vector<uint8_t> Opaque(std::size_t n) {
  std::vector<uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i % 255 + 1);
  return v;
}

// An n x n diamond, opaque inside |x - n/2| + |y - n/2| < n/2: half the pixels.
inline std::vector<uint8_t> Diamond(int n) {
  std::vector<uint8_t> v(static_cast<std::size_t>(n) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) v[y * n + x] = (std::abs(x - n / 2) + std::abs(y - n / 2) < n / 2) ? 9 : 0;
  return v;
}
inline std::vector<uint8_t> Diamond64() { return Diamond(64); }

// w x h of alternating opaque and transparent runs of 1 to 8 pixels.
inline std::vector<uint8_t> ShortRuns(int w, int h) {
  std::vector<uint8_t> v(static_cast<std::size_t>(w) * h);
  uint32_t seed = 12345;
  bool opaque = true;
  for (std::size_t i = 0; i < v.size();) {
    seed = seed * 1103515245 + 12345;
    const std::size_t run = 1 + (seed >> 16) % 8;
    for (std::size_t k = 0; k < run && i < v.size(); ++k, ++i) v[i] = opaque ? 5 : 0;
    opaque = !opaque;
  }
  return v;
}
inline std::vector<uint8_t> ShortRuns200x100() { return ShortRuns(200, 100); }

struct Run {
  uint32_t offset;  // within the plane
  uint16_t length;
};

// The opaque runs of a w-wide plane, split at row ends.
inline std::vector<Run> OpaqueRuns(const std::vector<uint8_t>& plane, uint16_t w) {
  std::vector<Run> runs;
  for (uint32_t i = 0; i < plane.size();) {
    if (plane[i] == 0) {
      ++i;
      continue;
    }
    const uint32_t start = i;
    while (i < plane.size() && plane[i] != 0 && (i == start || i % w != 0)) ++i;
    runs.push_back({start, static_cast<uint16_t>(i - start)});
  }
  return runs;
}

}  // namespace spritebench
