// Nearest colours by the weighted distance 4|dR| + 2|dG| + |dB|.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "zelmora/palette/match_internal.h"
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
constexpr int16_t kWholeWindow = 7;  // 3 * 2^7 = 384: this window holds every entry

}  // namespace
}  // namespace zelmora::palette

uint16_t ColorDistance(uint8_t i, uint8_t j, const uint8_t* palette) {
  const uint8_t* p = palette + 3 * i;
  const uint8_t* l = LibraryPalette + 3 * j;
  return zelmora::palette::Weighted(l[0] - p[0], l[1] - p[1], l[2] - p[2]);
}

uint8_t NearestColor(uint8_t i, const uint8_t* palette) { return zelmora::palette::Nearest(i, palette, false); }

uint8_t NearestOtherColor(uint8_t i, const uint8_t* palette) { return zelmora::palette::Nearest(i, palette, true); }

namespace zelmora::palette {

void SplitPalette(const uint8_t* palette, PaletteComponents& components) {
  for (int e = 0; e < 256; ++e) {
    components.red[e] = palette[3 * e];
    components.green[e] = palette[3 * e + 1];
    components.blue[e] = palette[3 * e + 2];
  }
}

// The window of half-width 3 doubles until some entry lies inside it (every
// component nearer than the half-width, weighted distance below 1024); in the first
// window that holds any, the nearest wins, lowest index on ties. Once the window
// holds every entry the nearest of all is taken, so components beyond 6 bits cannot
// make it spin. One pass finds the same entry: each entry is ranked by the first
// window that would hold it, then by its distance; the first entry of the lowest
// rank wins. Both loops are free of branches, so the compiler can vectorise them.
uint8_t MatchComponents(int16_t r, int16_t g, int16_t b, const PaletteComponents& c) {
  alignas(32) int16_t rank[256];
  int16_t best = INT16_MAX;
  for (int e = 0; e < 256; ++e) {
    const int16_t dr = static_cast<int16_t>(std::max(r - c.red[e], c.red[e] - r));
    const int16_t dg = static_cast<int16_t>(std::max(g - c.green[e], c.green[e] - g));
    const int16_t db = static_cast<int16_t>(std::max(b - c.blue[e], c.blue[e] - b));
    const int16_t distance = static_cast<int16_t>(4 * dr + 2 * dg + db);  // at most 1,785
    const int16_t spread = std::max(dr, std::max(dg, db));
    // The first half-width 3 * 2^k above the largest difference, k = 0 ... 6.
    int16_t window = static_cast<int16_t>((spread >= 3) + (spread >= 6) + (spread >= 12) + (spread >= 24) +
                                          (spread >= 48) + (spread >= 96) + (spread >= 192));
    window = distance >= kNoMatch ? kWholeWindow : window;
    rank[e] = static_cast<int16_t>(window << 11 | distance);
    best = std::min(best, rank[e]);
  }
  int found = 255;
  for (int e = 255; e >= 0; --e) found = rank[e] == best ? e : found;
  return static_cast<uint8_t>(found);
}

}  // namespace zelmora::palette

uint8_t MatchColor(uint8_t r, uint8_t g, uint8_t b, const uint8_t* palette) {
  zelmora::palette::PaletteComponents components;
  zelmora::palette::SplitPalette(palette, components);
  return zelmora::palette::MatchComponents(r, g, b, components);
}
