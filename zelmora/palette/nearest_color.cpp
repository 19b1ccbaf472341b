// Nearest colours by the weighted distance 4|dR| + 2|dG| + |dB|.
#include <cstdint>
#include <cstdlib>

#include "zelmora/palette/palette.h"

namespace zelmora::palette {
namespace {

uint16_t Weighted(int dr, int dg, int db) {
  return static_cast<uint16_t>(4 * std::abs(dr) + 2 * std::abs(dg) + std::abs(db));
}

// The entry e of the smallest distance(e) below `limit`, lowest index on ties;
// -1 when none lies below it.
template <typename Distance>
int Closest(uint32_t limit, Distance distance) {
  uint32_t best = limit;
  int result = -1;
  for (int e = 0; e < 256; ++e) {
    const uint32_t d = distance(e);
    if (d < best) {
      best = d;
      result = e;
    }
  }
  return result;
}

constexpr uint32_t kLeftOut = UINT32_MAX;  // the distance of an entry not to be chosen

// LibraryPalette entry nearest to palette[i]; `skipSelf` leaves entry i out.
uint8_t Nearest(uint8_t i, const uint8_t* palette, bool skipSelf) {
  const int found = Closest(32000, [&](int j) {
    return skipSelf && j == i ? kLeftOut : ColorDistance(i, static_cast<uint8_t>(j), palette);
  });
  return found < 0 ? 255 : static_cast<uint8_t>(found);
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
    const int found = Closest(whole ? kLeftOut : kNoMatch, [&](int e) {
      const int dr = std::abs(r - palette[3 * e]);
      const int dg = std::abs(g - palette[3 * e + 1]);
      const int db = std::abs(b - palette[3 * e + 2]);
      return dr >= t || dg >= t || db >= t ? kLeftOut : uint32_t{Weighted(dr, dg, db)};
    });
    if (found >= 0) return static_cast<uint8_t>(found);
    if (whole) return 255;
  }
}
