/*
 * Compares the DAC's 768 bytes, three per entry, with what the palette calls should have sent
 * there. The fixture starts mode 0x101 first, and several tests blank the DAC so that a later call
 * shows exactly which entries it sends. The grey conversion works on a local buffer and needs no
 * fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

std::vector<uint8_t> Dac() { return std::vector<uint8_t>(pc::Dac(), pc::Dac() + 768); }
std::vector<uint8_t> Block(const uint8_t* p) { return std::vector<uint8_t>(p, p + 768); }

std::vector<uint8_t> Ramp() {
  std::vector<uint8_t> p(768);
  // 5 and 64 share no factor, so 64 successive bytes all differ and stay within 6 bits: 1, 6, 11,
  // and byte 13 wraps from 66 to 2.
  for (int i = 0; i < 768; ++i) p[i] = static_cast<uint8_t>((i * 5 + 1) % 64);
  return p;
}

class DacAccess : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartGraphics(0x101); }
};

TEST_F(DacAccess, SetPaletteAndGetPaletteGoThroughThePorts) {
  const std::vector<uint8_t> ramp = Ramp();
  SetPalette(ramp.data());
  EXPECT_EQ(Dac(), ramp);
  // 0xEE is above 63 and so cannot occur in the ramp; a byte left unwritten would show.
  std::vector<uint8_t> read(768, 0xEE);
  GetPalette(read.data());
  EXPECT_EQ(read, ramp);
}

TEST_F(DacAccess, BlankPaletteBlacksTheDacAndShowPaletteBringsTheLibraryPaletteBack) {
  // The filler makes WorkPalette differ from LibraryPalette, so the match below proves that
  // BlankPalette copied it.
  std::fill(WorkPalette, WorkPalette + 768, 9);
  BlankPalette();
  EXPECT_EQ(Dac(), std::vector<uint8_t>(768, 0));
  EXPECT_EQ(Block(WorkPalette), Block(LibraryPalette));
  ShowPalette();
  EXPECT_EQ(Dac(), Block(LibraryPalette));
}

TEST_F(DacAccess, RotationMovesTheRangeUpAndSendsOnlyTheRange) {
  std::vector<uint8_t> p = Block(LibraryPalette);
  const std::vector<uint8_t> old = p;
  // On a black DAC, colours from outside 16 to 31 would show if they were sent.
  BlankPalette();
  RotatePalette(16, 31, p.data());
  auto entry = [](const std::vector<uint8_t>& v, int i) { return std::vector<uint8_t>(v.begin() + 3 * i, v.begin() + 3 * i + 3); };
  EXPECT_EQ(entry(p, 16), entry(old, 31));
  for (int i = 17; i <= 31; ++i) EXPECT_EQ(entry(p, i), entry(old, i - 1)) << i;
  for (int i : {15, 32}) EXPECT_EQ(entry(p, i), entry(old, i)) << i;
  const std::vector<uint8_t> dac = Dac();
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(entry(dac, i), i >= 16 && i <= 31 ? entry(p, i) : std::vector<uint8_t>(3, 0)) << i;
}

TEST_F(DacAccess, RotatingOneEntryChangesNothingAndSendsIt) {
  std::vector<uint8_t> p = Block(LibraryPalette);
  BlankPalette();
  RotatePalette(5, 5, p.data());
  EXPECT_EQ(p, Block(LibraryPalette));
  std::vector<uint8_t> expected(768, 0);
  std::copy(p.begin() + 15, p.begin() + 18, expected.begin() + 15);
  EXPECT_EQ(Dac(), expected);
}

TEST_F(DacAccess, SixteenRotationsOfARampCycleBackToTheStart) {
  std::vector<uint8_t> p = Block(LibraryPalette);
  // Each call moves the 16 entries by one place, so 16 calls bring them all home.
  for (int i = 0; i < 16; ++i) RotatePalette(16, 31, p.data());
  EXPECT_EQ(p, Block(LibraryPalette));
}

// Out of contract (first above last) nothing is moved and nothing is sent.
TEST_F(DacAccess, ReversedRangeIsIgnored) {
  std::vector<uint8_t> p = Block(LibraryPalette);
  BlankPalette();
  RotatePalette(31, 16, p.data());
  EXPECT_EQ(p, Block(LibraryPalette));
  EXPECT_EQ(Dac(), std::vector<uint8_t>(768, 0));
}

TEST(GreyPalette, WeighsRedFourGreenTwoBlueOne) {
  struct Case { uint8_t r, g, b, grey; };
  // The grey is (4r + 2g + b) / 7 rounded down: red 63 gives 252 / 7 = 36, blue 6 gives 0.
  const Case cases[] = {{63, 0, 0, 36}, {0, 0, 63, 9}, {0, 63, 0, 18}, {63, 63, 63, 63}, {1, 1, 1, 1}, {0, 0, 6, 0}};
  std::vector<uint8_t> p(768, 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    p[3 * i] = cases[i].r;
    p[3 * i + 1] = cases[i].g;
    p[3 * i + 2] = cases[i].b;
  }
  const std::vector<uint8_t> dacBefore = Dac();
  GrayPalette(p.data());
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(std::vector<uint8_t>(p.begin() + 3 * i, p.begin() + 3 * i + 3), std::vector<uint8_t>(3, cases[i].grey)) << i;
  EXPECT_EQ(Dac(), dacBefore);
}

}  // namespace
