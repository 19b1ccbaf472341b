// Nearest colours by the weighted distance 4|dR| + 2|dG| + |dB|.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "zelmora/palette/match_internal.h"
#include "zelmora/palette/palette.h"

namespace zelmora::palette {
namespace {

uint16_t Weighted(int dr, int dg, int db) {
  return static_cast<uint16_t>(4 * std::abs(dr) + 2 * std::abs(dg) + std::abs(db));
}

// LibraryPalette split into its components, split again only when the palette changed.
const PaletteComponents& LibraryComponents() {
  static uint8_t split[PaletteBytes];
  static PaletteComponents components;
  static bool valid = false;
  if (!valid || std::memcmp(split, LibraryPalette, PaletteBytes) != 0) {
    std::memcpy(split, LibraryPalette, PaletteBytes);
    SplitPalette(split, components);
    valid = true;
  }
  return components;
}

// LibraryPalette entry nearest to palette[i], lowest index on ties; `skipSelf`
// leaves entry i out. Every distance (7 * 255 at most) lies below the bound of
// 32,000 a match must beat, so some entry always wins. Passes free of
// branches on 16-bit lanes, which the compiler vectorises: the distances, the
// smallest, the lowest index that has it.
uint8_t Nearest(uint8_t i, const uint8_t* palette, bool skipSelf) {
  const PaletteComponents& c = LibraryComponents();
  const int16_t r = palette[3 * i], g = palette[3 * i + 1], b = palette[3 * i + 2];
  alignas(32) int16_t distance[256];
  for (int e = 0; e < 256; ++e) {
    const int16_t dr = AbsDiff(r, c.red[e]);
    const int16_t dg = AbsDiff(g, c.green[e]);
    const int16_t db = AbsDiff(b, c.blue[e]);
    distance[e] = static_cast<int16_t>(4 * dr + 2 * dg + db);
  }
  if (skipSelf) distance[i] = INT16_MAX;
  int16_t best = INT16_MAX;
  for (const int16_t d : distance) best = std::min(best, d);
  int16_t found = 255;
  for (int e = 0; e < 256; ++e) {
    found = std::min(found, distance[e] == best ? static_cast<int16_t>(e) : static_cast<int16_t>(255));
  }
  return static_cast<uint8_t>(found);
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
// make it spin. The first window that holds an entry is the first one wider than
// the smallest spread (largest component difference) of the entries nearer than
// 1024, so three passes free of branches find the same entry: the distances and
// that smallest spread, the nearest entry inside the window, its lowest index.
uint8_t MatchComponents(int16_t r, int16_t g, int16_t b, const PaletteComponents& c) {
  alignas(32) int16_t distance[256], spread[256];
  int16_t nearest = INT16_MAX;  // the smallest spread of an entry nearer than 1024
  for (int e = 0; e < 256; ++e) {
    const int16_t dr = AbsDiff(r, c.red[e]);
    const int16_t dg = AbsDiff(g, c.green[e]);
    const int16_t db = AbsDiff(b, c.blue[e]);
    const int16_t d = static_cast<int16_t>(4 * dr + 2 * dg + db);  // at most 1,785
    const int16_t largest = std::max(dr, std::max(dg, db));
    // Masks, not selects, so that the loop stays free of branches: INT16_MAX covers
    // any distance or spread.
    const int16_t s = static_cast<int16_t>(largest | (-int16_t{d >= kNoMatch} & INT16_MAX));
    distance[e] = d;
    spread[e] = s;
    nearest = std::min(nearest, s);
  }
  int16_t width = 3;
  for (int k = 0; k < kWholeWindow && width <= nearest; ++k) width = static_cast<int16_t>(2 * width);
  // Past the last half-width of 192 the window holds every entry, however far.
  const int16_t inside = width > 192 ? INT16_MAX : static_cast<int16_t>(width - 1);
  int16_t best = INT16_MAX;
  for (int e = 0; e < 256; ++e) {
    const int16_t d = distance[e], s = spread[e];
    const int16_t key = static_cast<int16_t>(d | (-int16_t{s > inside} & INT16_MAX));
    distance[e] = key;
    best = std::min(best, key);
  }
  int16_t found = 255;
  for (int e = 0; e < 256; ++e) {
    found = std::min(found, distance[e] == best ? static_cast<int16_t>(e) : static_cast<int16_t>(255));
  }
  return static_cast<uint8_t>(found);
}

}  // namespace zelmora::palette

uint8_t MatchColor(uint8_t r, uint8_t g, uint8_t b, const uint8_t* palette) {
  zelmora::palette::PaletteComponents components;
  zelmora::palette::SplitPalette(palette, components);
  return zelmora::palette::MatchComponents(r, g, b, components);
}
