// The DAC's colours in the window's texture.
#include "zelmora/platform/frontend/colour_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace pc::frontend {
namespace {

TEST(ColourTable, SixBitComponentsWidenLikeTheVisibleScreen) {
  std::vector<uint8_t> dac(768, 0);
  const uint8_t entry1[3] = {63, 32, 1};
  std::copy(entry1, entry1 + 3, dac.begin() + 3);
  dac[255 * 3 + 2] = 0xFF;  // stray high bits are not part of the 6-bit value
  uint32_t table[256];
  BuildColourTable(dac.data(), table);
  EXPECT_EQ(table[0], 0xFF000000u);
  EXPECT_EQ(table[1], 0xFFFF8204u);  // 63 -> 255, 32 -> 130, 1 -> 4
  EXPECT_EQ(table[255], 0xFF0000FFu);
  // A canvas wants the bytes red, green, blue, alpha in memory.
  BuildColourTable(dac.data(), table, PixelOrder::Rgba);
  uint8_t bytes[4];
  std::memcpy(bytes, &table[1], 4);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{255, 130, 4, 255}));
}

TEST(ColourTable, ExpansionFillsEachRowAtItsPitchAndNoFurther) {
  uint32_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = 0xFF000000u | uint32_t(i) * 0x010101u;
  const uint8_t src[2 * 3] = {1, 2, 3, 4, 5, 6};
  constexpr int kPitch = 4 * 4;  // one spare pixel per row
  std::vector<uint32_t> dst(4 * 2, 0xDEADBEEF);
  ExpandIndexed(src, 3, 2, table, reinterpret_cast<uint8_t*>(dst.data()), kPitch);
  EXPECT_EQ(dst[0], table[1]);
  EXPECT_EQ(dst[2], table[3]);
  EXPECT_EQ(dst[3], 0xDEADBEEFu);
  EXPECT_EQ(dst[4], table[4]);
  EXPECT_EQ(dst[6], table[6]);
  EXPECT_EQ(dst[7], 0xDEADBEEFu);
}


// Widths on both sides of the eight-pixel steps, random indices and table: every
// pixel is its index's entry, every kept byte its index, the pitch's spare
// pixels untouched.
TEST(ColourTable, ExpansionAndKeptCopyMatchThePlainLoopAtEveryWidth) {
  std::mt19937 random(14);
  uint32_t table[256];
  for (uint32_t& entry : table) entry = random();
  for (const int width : {1, 7, 8, 9, 15, 16, 17, 320, 637, 640}) {
    constexpr int kHeight = 3;
    const int pitchPixels = width + 3;
    std::vector<uint8_t> src(static_cast<std::size_t>(width) * kHeight);
    for (uint8_t& index : src) index = static_cast<uint8_t>(random());
    std::vector<uint32_t> dst(static_cast<std::size_t>(pitchPixels) * kHeight, 0xDEADBEEF);
    std::vector<uint8_t> kept(src.size() + 1, 0xA5);
    ExpandIndexed(src.data(), width, kHeight, table, reinterpret_cast<uint8_t*>(dst.data()), pitchPixels * 4,
                  kept.data());
    std::vector<uint32_t> expected(dst.size(), 0xDEADBEEF);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < width; ++x) expected[y * pitchPixels + x] = table[src[y * width + x]];
    }
    EXPECT_EQ(dst, expected) << "width " << width;
    EXPECT_TRUE(std::equal(src.begin(), src.end(), kept.begin())) << "width " << width;
    EXPECT_EQ(kept.back(), 0xA5) << "width " << width;
  }
}

}  // namespace
}  // namespace pc::frontend
