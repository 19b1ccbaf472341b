// The default palette: 16 ramps of 16 entries, brightest first, built at compile
// time from a few fixed entries per ramp with even steps between them.
#include <algorithm>
#include <array>

#include "zelmora/palette/palette.h"

namespace zelmora::palette {
namespace {

struct Anchor {
  uint8_t slot;  // position in the ramp, 0..15
  uint8_t r, g, b;
};

struct Ramp {
  uint8_t count;
  Anchor anchors[5];
};

// Grey ramp (entries 0..15) and entry 255 are set directly; every other ramp runs
// evenly between these entries. Entry 36 is pinned: it is the error window's red.
constexpr Ramp kRamps[16] = {
    {0, {}},
    {3, {{0, 63, 52, 0}, {8, 35, 13, 0}, {15, 11, 0, 0}}},
    {4, {{0, 63, 30, 30}, {4, 49, 17, 17}, {8, 35, 7, 7}, {15, 12, 0, 0}}},
    {3, {{0, 40, 56, 33}, {8, 7, 30, 14}, {15, 0, 8, 6}}},
    {3, {{0, 52, 57, 24}, {8, 14, 28, 5}, {15, 0, 3, 0}}},
    {3, {{0, 62, 62, 62}, {8, 34, 27, 25}, {15, 10, 6, 5}}},
    {3, {{0, 60, 49, 18}, {8, 34, 14, 4}, {15, 12, 0, 0}}},
    {3, {{0, 35, 44, 50}, {8, 13, 15, 27}, {15, 4, 2, 8}}},
    {3, {{0, 42, 52, 60}, {8, 10, 18, 33}, {15, 0, 1, 11}}},
    {3, {{0, 63, 63, 30}, {8, 35, 20, 7}, {15, 12, 0, 0}}},
    {3, {{0, 46, 40, 22}, {8, 23, 11, 4}, {15, 3, 0, 0}}},
    {3, {{0, 62, 55, 53}, {8, 35, 19, 25}, {15, 12, 3, 11}}},
    {3, {{0, 54, 49, 63}, {8, 31, 12, 35}, {15, 11, 0, 8}}},
    {3, {{0, 16, 49, 63}, {8, 3, 10, 35}, {15, 2, 0, 12}}},
    {3, {{0, 59, 59, 62}, {8, 27, 25, 35}, {15, 8, 6, 12}}},
    {3, {{0, 39, 40, 40}, {8, 15, 17, 20}, {14, 3, 3, 5}}},
};

constexpr uint8_t kGreys[16] = {0, 63, 58, 54, 49, 44, 40, 35, 31, 26, 22, 17, 13, 8, 3, 0};

// The value at `slot` on the straight run from a to b, rounded to the nearest step.
constexpr uint8_t Between(uint8_t a, uint8_t b, int slot, int from, int to) {
  const int span = to - from;
  const int num = (b - a) * (slot - from) * 2 + (b >= a ? span : -span);
  return static_cast<uint8_t>(a + num / (2 * span));
}

constexpr std::array<uint8_t, PaletteBytes> BuildDefault() {
  std::array<uint8_t, PaletteBytes> p{};
  for (int i = 0; i < 16; ++i) p[3 * i] = p[3 * i + 1] = p[3 * i + 2] = kGreys[i];
  for (int k = 1; k < 16; ++k) {
    const Ramp& ramp = kRamps[k];
    for (int a = 0; a + 1 < ramp.count; ++a) {
      const Anchor& lo = ramp.anchors[a];
      const Anchor& hi = ramp.anchors[a + 1];
      for (int slot = lo.slot; slot <= hi.slot; ++slot) {
        const int e = 3 * (16 * k + slot);
        p[e] = Between(lo.r, hi.r, slot, lo.slot, hi.slot);
        p[e + 1] = Between(lo.g, hi.g, slot, lo.slot, hi.slot);
        p[e + 2] = Between(lo.b, hi.b, slot, lo.slot, hi.slot);
      }
    }
  }
  p[3 * 255] = p[3 * 255 + 1] = p[3 * 255 + 2] = 63;
  return p;
}

constexpr std::array<uint8_t, PaletteBytes> kDefault = BuildDefault();
static_assert(kDefault[3 * 36] == 49 && kDefault[3 * 36 + 1] == 17 && kDefault[3 * 144 + 2] == 30);

}  // namespace
}  // namespace zelmora::palette

uint8_t LibraryPalette[PaletteBytes];
uint8_t WorkPalette[PaletteBytes];

namespace {
// Load value of LibraryPalette, in place before main runs.
[[maybe_unused]] const bool kDefaultLoaded =
    (std::copy(zelmora::palette::kDefault.begin(), zelmora::palette::kDefault.end(), LibraryPalette), true);
}  // namespace
