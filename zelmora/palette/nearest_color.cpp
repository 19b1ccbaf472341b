// Nearest colours by the weighted distance 4|dR| + 2|dG| + |dB|.
#include <cstdlib>

#include "zelmora/palette/palette.h"

namespace zelmora::palette {
namespace {

uint16_t Weighted(int dr, int dg, int db) {
  return static_cast<uint16_t>(4 * std::abs(dr) + 2 * std::abs(dg) + std::abs(db));
}

// LibraryPalette entry nearest to palette[i], lowest index on ties; `skipSelf`
// leaves entry i out.
uint8_t Nearest(uint8_t i, const uint8_t* palette, bool skipSelf) {
  uint16_t best = 32000;
  uint8_t result = 255;
  for (int j = 0; j < 256; ++j) {
    if (skipSelf && j == i) continue;
    const uint16_t d = ColorDistance(i, static_cast<uint8_t>(j), palette);
    if (d < best) {
      best = d;
      result = static_cast<uint8_t>(j);
    }
  }
  return result;
}

constexpr uint16_t kNoMatch = 1024;
constexpr uint16_t kFirstWindow = 3;
constexpr uint16_t kWholeRange = 256;  // a window this wide holds every entry

}  // namespace
}  // namespace zelmora::palette

uint16_t ColorDistance(uint8_t i, uint8_t j, const uint8_t* palette) {
  const uint8_t* p = palette + 3 * i;
  const uint8_t* l = LibraryPalette + 3 * j;
  return zelmora::palette::Weighted(l[0] - p[0], l[1] - p[1], l[2] - p[2]);
}

uint8_t NearestColor(uint8_t i, const uint8_t* palette) { return zelmora::palette::Nearest(i, palette, false); }

uint8_t NearestOtherColor(uint8_t i, const uint8_t* palette) { return zelmora::palette::Nearest(i, palette, true); }

// The window doubles until some entry lies inside it. Once it holds every entry
// the nearest of all is taken, so components beyond 6 bits cannot make it spin.
uint8_t MatchColor(uint8_t r, uint8_t g, uint8_t b, const uint8_t* palette) {
  using namespace zelmora::palette;
  for (uint16_t t = kFirstWindow;; t = static_cast<uint16_t>(t * 2)) {
    const bool whole = t >= kWholeRange;
    uint32_t best = whole ? UINT32_MAX : kNoMatch;
    uint8_t result = 255;
    for (int e = 0; e < 256; ++e) {
      const int dr = std::abs(r - palette[3 * e]);
      const int dg = std::abs(g - palette[3 * e + 1]);
      const int db = std::abs(b - palette[3 * e + 2]);
      if (dr >= t || dg >= t || db >= t) continue;
      const uint16_t d = Weighted(dr, dg, db);
      if (d < best) {
        best = d;
        result = static_cast<uint8_t>(e);
      }
    }
    if (whole || best != kNoMatch) return result;
  }
}
