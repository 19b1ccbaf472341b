/*
 * Pins down the default LibraryPalette in three stages. A table gives exact colours for chosen
 * entries, a second test checks the entries between them by the size of their steps, and the last
 * one checks that a mode set puts the whole palette into the DAC. The first two tests walk the
 * same table, so an entry added there becomes both an exact check and a new end point for the step
 * check.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

struct Entry { int index, r, g, b; };

const Entry* Listed() {
  // The entry with index -1 ends the list. Order does not matter, as 36 near the end shows,
  // because the step test first turns the list into flags.
  static const Entry entries[] = {
      {16, 63, 52, 0},   {24, 35, 13, 0},  {31, 11, 0, 0},   {32, 63, 30, 30},  {40, 35, 7, 7},
      {47, 12, 0, 0},    {48, 40, 56, 33}, {56, 7, 30, 14},  {63, 0, 8, 6},     {64, 52, 57, 24},
      {72, 14, 28, 5},   {79, 0, 3, 0},    {80, 62, 62, 62}, {88, 34, 27, 25},  {95, 10, 6, 5},
      {96, 60, 49, 18},  {104, 34, 14, 4}, {111, 12, 0, 0},  {112, 35, 44, 50}, {120, 13, 15, 27},
      {127, 4, 2, 8},    {128, 42, 52, 60}, {136, 10, 18, 33}, {143, 0, 1, 11},  {144, 63, 63, 30},
      {152, 35, 20, 7},  {159, 12, 0, 0},  {160, 46, 40, 22}, {168, 23, 11, 4},  {175, 3, 0, 0},
      {176, 62, 55, 53}, {184, 35, 19, 25}, {191, 12, 3, 11}, {192, 54, 49, 63}, {200, 31, 12, 35},
      {207, 11, 0, 8},   {208, 16, 49, 63}, {216, 3, 10, 35}, {223, 2, 0, 12},   {224, 59, 59, 62},
      {232, 27, 25, 35}, {239, 8, 6, 12},  {240, 39, 40, 40}, {248, 15, 17, 20}, {254, 3, 3, 5},
      {255, 63, 63, 63}, {36, 49, 17, 17}, {-1, 0, 0, 0},
  };
  return entries;
}

TEST(DefaultPalette, GreyRampAndListedEntriesAreExact) {
  const int greys[16] = {0, 63, 58, 54, 49, 44, 40, 35, 31, 26, 22, 17, 13, 8, 3, 0};
  for (int i = 0; i < 16; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(LibraryPalette[3 * i + k], greys[i]) << i;
  for (const Entry* e = Listed(); e->index >= 0; ++e) {
    EXPECT_EQ(LibraryPalette[3 * e->index], e->r) << e->index;
    EXPECT_EQ(LibraryPalette[3 * e->index + 1], e->g) << e->index;
    EXPECT_EQ(LibraryPalette[3 * e->index + 2], e->b) << e->index;
  }
}

// Between two listed entries of a ramp each component moves one way, and its steps
// differ by at most one.
TEST(DefaultPalette, OtherEntriesRunInEvenStepsBetweenTheListedOnes) {
  bool listed[256] = {};
  for (const Entry* e = Listed(); e->index >= 0; ++e) listed[e->index] = true;
  for (int ramp = 1; ramp < 16; ++ramp) {
    int from = 16 * ramp;
    // Entry 255 is left out: it is white after the near-black 254, and a rise would break the rule
    // that no component increases.
    for (int to = from + 1; to < 16 * ramp + 16 && to < 255; ++to) {
      if (!listed[to]) continue;
      for (int k = 0; k < 3; ++k) {
        // Both start beyond any 6-bit difference, so the first step replaces them.
        int lo = 99, hi = -99;
        for (int i = from; i < to; ++i) {
          const int step = LibraryPalette[3 * (i + 1) + k] - LibraryPalette[3 * i + k];
          EXPECT_LE(step, 0) << "ramp " << ramp << " entry " << i << " component " << k;
          lo = std::min(lo, step);
          hi = std::max(hi, step);
        }
        // Red falls from 63 at entry 16 to 35 at entry 24, 28 in 8 steps, which allows only four
        // steps of 3 and four of 4.
        EXPECT_LE(hi - lo, 1) << "entries " << from << ".." << to << " component " << k;
      }
      // The next stretch starts at the entry that ended this one, so 16..24 is followed by 24..31.
      from = to;
    }
  }
}

TEST(DefaultPalette, ShownInTheDacAfterTheModeSet) {
  pc::Configure({});
  DiagnosticMode = 0;
  // No palette call follows, so the mode set itself must fill the DAC.
  SetVideoMode(0x101);
  for (int i = 0; i < 768; ++i) ASSERT_EQ(pc::Dac()[i], LibraryPalette[i]) << i;
}

}  // namespace
