#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "zelmora/zelmora.h"

namespace {

std::vector<uint8_t> Palette(std::initializer_list<std::pair<int, std::array<uint8_t, 3>>> entries,
                             uint8_t fill = 0) {
  std::vector<uint8_t> p(768, fill);
  for (const auto& [index, rgb] : entries) std::copy(rgb.begin(), rgb.end(), p.begin() + 3 * index);
  return p;
}

TEST(ColorDistance, WeighsRedFourGreenTwoBlueOne) {
  const std::vector<uint8_t> p = Palette({{0, {10, 20, 30}}});
  // Entry 1 of the default palette is white (63, 63, 63).
  EXPECT_EQ(ColorDistance(0, 1, p.data()), 4 * 53 + 2 * 43 + 33);
  EXPECT_EQ(ColorDistance(0, 0, p.data()), 4 * 10 + 2 * 20 + 30);
  EXPECT_EQ(ColorDistance(36, 36, LibraryPalette), 0);
}

TEST(NearestColor, TakesTheLowestIndexOnTies) {
  const std::vector<uint8_t> white = Palette({{7, {63, 63, 63}}});
  EXPECT_EQ(NearestColor(7, white.data()), 1);  // not 255
  EXPECT_EQ(NearestOtherColor(1, LibraryPalette), 255);
  EXPECT_EQ(NearestColor(36, LibraryPalette), 36);
  EXPECT_EQ(NearestColor(0, LibraryPalette), 0);
  EXPECT_EQ(NearestOtherColor(0, LibraryPalette), 15);  // the other black
}

// The search as it is described: the first entry of the smallest ColorDistance
// below 32,000, 255 when none is, entry i left out when asked.
uint8_t PlainNearest(uint8_t i, const uint8_t* palette, bool skipSelf) {
  int best = 32000, found = 255;
  for (int j = 0; j < 256; ++j) {
    if (skipSelf && j == i) continue;
    const int d = ColorDistance(i, static_cast<uint8_t>(j), palette);
    if (d < best) best = d, found = j;
  }
  return static_cast<uint8_t>(found);
}

// Random library palettes and asked palettes of 6-bit and 8-bit components, and
// palettes of few colours where ties decide; the library palette changes between
// rounds, so a result kept from an earlier palette would show.
TEST(NearestColor, FindsWhatThePlainSearchFindsWhateverTheLibraryPalette) {
  std::vector<uint8_t> saved(LibraryPalette, LibraryPalette + PaletteBytes);
  std::srand(11);
  for (int round = 0; round < 16; ++round) {
    const int range = round % 2 ? 256 : 64;
    const int colours = round >= 8 ? 4 : 256;  // a few distinct colours: many ties
    std::vector<uint8_t> asked(PaletteBytes);
    for (uint8_t& c : asked) c = static_cast<uint8_t>(std::rand() % range);
    std::vector<uint8_t> choices(3 * colours);
    for (uint8_t& c : choices) c = static_cast<uint8_t>(std::rand() % range);
    for (int e = 0; e < 256; ++e) std::copy_n(choices.begin() + 3 * (std::rand() % colours), 3, LibraryPalette + 3 * e);
    for (int i = 0; i < 256; ++i) {
      const uint8_t index = static_cast<uint8_t>(i);
      ASSERT_EQ(NearestColor(index, asked.data()), PlainNearest(index, asked.data(), false)) << round << ": " << i;
      ASSERT_EQ(NearestOtherColor(index, asked.data()), PlainNearest(index, asked.data(), true)) << round << ": " << i;
      ASSERT_EQ(NearestOtherColor(index, LibraryPalette), PlainNearest(index, LibraryPalette, true)) << round;
    }
  }
  std::copy(saved.begin(), saved.end(), LibraryPalette);
}

TEST(MatchColor, DefaultPaletteExamples) {
  EXPECT_EQ(MatchColor(62, 62, 62, LibraryPalette), 80);
  EXPECT_EQ(MatchColor(0, 0, 0, LibraryPalette), 0);
  EXPECT_EQ(MatchColor(49, 17, 17, LibraryPalette), 36);
}

// The first window that holds any entry decides, even when an entry outside it is
// nearer by the weighted distance.
TEST(MatchColor, FirstNonEmptyWindowDecides) {
  struct Case { std::vector<uint8_t> palette; uint8_t r, g, b, expected; };
  const Case cases[] = {
      // (22, 22, 22) lies inside t = 3 at distance 14; (20, 20, 23) is 3 away but outside.
      {Palette({{1, {20, 20, 23}}, {2, {22, 22, 22}}}, 60), 20, 20, 20, 2},
      // Nothing within 3 or 6; entry 5 inside t = 12, black needs t = 48.
      {Palette({{5, {30, 30, 30}}}), 40, 40, 40, 5},
      // Two entries at the same distance: the lower index.
      {Palette({{9, {11, 10, 10}}, {4, {9, 10, 10}}}, 60), 10, 10, 10, 4},
      // The window is strict: a difference of 3 waits for t = 6, where a nearer entry joins.
      {Palette({{7, {57, 60, 60}}, {8, {60, 60, 55}}}), 60, 60, 60, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchColor(c.r, c.g, c.b, c.palette.data()), c.expected) << int(c.expected);
}

// Components beyond 6 bits cannot keep the window doubling forever.
TEST(MatchColor, EightBitArgumentsStillFindAnEntry) {
  EXPECT_EQ(MatchColor(255, 255, 255, LibraryPalette), 1);
  const std::vector<uint8_t> p = Palette({{3, {200, 0, 0}}});
  EXPECT_EQ(MatchColor(255, 255, 255, p.data()), 3);
}

// The search as it is described: windows of half-width 3, 6, 12, ... until one holds
// an entry nearer than 1024, the whole palette once the window passes 255.
uint8_t WideningWindowMatch(int r, int g, int b, const uint8_t* palette) {
  for (int t = 3;; t *= 2) {
    int best = t >= 256 ? INT32_MAX : 1024, found = -1;
    for (int e = 0; e < 256; ++e) {
      const int dr = std::abs(r - palette[3 * e]), dg = std::abs(g - palette[3 * e + 1]), db = std::abs(b - palette[3 * e + 2]);
      const int d = 4 * dr + 2 * dg + db;
      if (dr < t && dg < t && db < t && d < best) best = d, found = e;
    }
    if (found >= 0) return static_cast<uint8_t>(found);
  }
}

TEST(MatchColor, FindsWhatTheWideningWindowsFind) {
  // Random palettes of 6-bit and of 8-bit components, sparse ones where wide windows
  // decide, each asked for colours all over the 8-bit range.
  std::srand(7);
  for (int round = 0; round < 12; ++round) {
    const int range = round % 2 ? 256 : 64;
    std::vector<uint8_t> palette(768);
    for (uint8_t& c : palette) c = static_cast<uint8_t>(std::rand() % range);
    if (round >= 8) std::fill(palette.begin() + 3 * (round - 6), palette.end(), palette[0]);
    for (int q = 0; q < 3000; ++q) {
      const uint8_t r = static_cast<uint8_t>(std::rand() % 256), g = static_cast<uint8_t>(std::rand() % 256),
                    b = static_cast<uint8_t>(std::rand() % 256);
      ASSERT_EQ(MatchColor(r, g, b, palette.data()), WideningWindowMatch(r, g, b, palette.data()))
          << "round " << round << ": " << int{r} << "," << int{g} << "," << int{b};
    }
  }
  for (int r = 0; r < 64; r += 3)
    for (int g = 0; g < 64; g += 2)
      for (int b = 0; b < 64; ++b)
        ASSERT_EQ(MatchColor(r, g, b, LibraryPalette), WideningWindowMatch(r, g, b, LibraryPalette)) << r << "," << g << "," << b;
}

}  // namespace
