// The blocks of rows a target hands a walk: which rows each reach gives, that
// their address is where the rows' pixels are, and that the screen moves its
// window only for a block it hands over, as the block's first row would move it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/graphics.h"
#include "zelmora/core/picture_target.h"
#include "zelmora/core/screen_target.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using zelmora::core::Reach;
using zelmora::core::WindowRows;

// A target that lacks one operation is not a whole target; one with pixels only
// still serves a line.
struct PixelsOnly {
  struct Line {
    void Pixel(int32_t, uint8_t) {}
  };
  Line Row(int32_t) const { return {}; }
};
static_assert(zelmora::core::PixelTarget<PixelsOnly>);
static_assert(!zelmora::core::SpanTarget<PixelsOnly>);
static_assert(!zelmora::core::DrawTarget<PixelsOnly>);
struct NoRestore {
  struct Line {
    void Select() {}
    void Pixel(int32_t, uint8_t) {}
    void PixelInPlace(int32_t, uint8_t) {}
    void Copy(int32_t, const uint8_t*, int64_t) {}
    void Fill(int32_t, int64_t, uint8_t) {}
    void CopyPixels(int32_t, const uint8_t*, int64_t, bool) {}
  };
  Line Row(int32_t) const { return {}; }
  bool InOneBank(int32_t) const { return true; }
  WindowRows Rows(int32_t, int32_t, int32_t, int64_t, Reach) const { return {}; }
  int32_t RowWidth() const { return 0; }
  zelmora::core::PictureLines Lines(int32_t, int32_t, uint32_t) const { return {nullptr, 0, 0}; }
};
static_assert(zelmora::core::SpanTarget<NoRestore>);
static_assert(!zelmora::core::DrawTarget<NoRestore>);

struct Ask {
  const char* name;
  Reach reach;
  int32_t top, count, left;
  int64_t len;
  int32_t firstRow;  // the block's first row
  uint32_t rows;     // 0: no block
};

// Mode 0x101: rows 0-101 lie in the first bank, row 102 crosses into the second,
// which holds rows 103-203 whole; row 204 crosses again.
constexpr Ask kScreenAsks[] = {
    {"all rows inside the first bank", Reach::All, 10, 50, 0, 640, 10, 50},
    {"all rows up to the bank's last", Reach::All, 52, 50, 100, 8, 52, 50},
    {"all rows past the crossing", Reach::All, 90, 20, 0, 640, 0, 0},
    {"rows from a row up to the crossing", Reach::From, 90, 20, 0, 640, 90, 12},
    {"rows from the crossing row", Reach::From, 102, 5, 0, 8, 0, 0},
    {"rows from inside the second bank", Reach::From, 150, 100, 300, 40, 150, 54},
    {"rows around a row of the second bank", Reach::Around, 150, 1, 300, 40, 103, 101},
    {"rows around the first row", Reach::Around, 0, 1, 0, 640, 0, 102},
    {"an empty span at the row's end", Reach::Around, 40, 1, 640, 0, 0, 102},
    {"columns past the right edge", Reach::All, 10, 5, 600, 41, 0, 0},
    {"a column left of the screen", Reach::From, 10, 5, -1, 8, 0, 0},
    {"a row below the screen", Reach::From, 480, 5, 0, 8, 0, 0},
    {"a row above the screen", Reach::Around, -1, 1, 0, 8, 0, 0},
    {"no rows asked", Reach::All, 10, 0, 0, 8, 0, 0},
};

class ScreenRows : public ::testing::TestWithParam<testsupport::Card> {
 protected:
  void SetUp() override { testsupport::StartGraphics(0x101, testsupport::MachineWith(GetParam())); }
};

TEST_P(ScreenRows, ABlockHoldsItsRowsAtItsAddressAndMovesTheWindowOnlyWhenHandedOver) {
  for (const Ask& ask : kScreenAsks) {
    testsupport::FillScreen(0);
    testsupport::WindowsAtBankZero();
    pc::ResetCallCounts();
    const WindowRows block = zelmora::core::ScreenTarget{}.Rows(ask.top, ask.count, ask.left, ask.len, ask.reach);
    if (ask.rows == 0) {
      EXPECT_FALSE(block) << ask.name;
      EXPECT_EQ(pc::CallCount(0x10, 0x4F05), 0u) << ask.name << ": the window moved for no block";
      EXPECT_EQ(WriteBank, 0) << ask.name;
      continue;
    }
    ASSERT_TRUE(block) << ask.name;
    EXPECT_EQ(block.top, ask.firstRow) << ask.name;
    EXPECT_EQ(block.count, ask.rows) << ask.name;
    EXPECT_EQ(block.stride, 640u) << ask.name;
    EXPECT_EQ(WriteBank, BankStart[ask.firstRow]) << ask.name;
    EXPECT_EQ(pc::CallCount(0x10, 0x4F05), BankStart[ask.firstRow] == 0 ? 0u : 1u) << ask.name;
    // A byte through the address on every row of the block lands on that row's pixel.
    for (uint32_t k = 0; k < block.count; ++k) block.first[k * block.stride + 639] = static_cast<uint8_t>(k + 1);
    for (uint32_t k = 0; k < block.count; ++k) {
      ASSERT_EQ(testsupport::ScreenRect(639, block.top + static_cast<int32_t>(k), 1, 1)[0], static_cast<uint8_t>(k + 1))
          << ask.name << ": row " << block.top + static_cast<int32_t>(k);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, ScreenRows, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

// The picture is one block of 200 rows of 256 bytes.
constexpr Ask kPictureAsks[] = {
    {"all rows inside", Reach::All, 10, 50, 0, 256, 10, 50},
    {"all rows past the last", Reach::All, 190, 20, 0, 256, 0, 0},
    {"rows from a row up to the last", Reach::From, 190, 20, 0, 256, 190, 10},
    {"rows around any row", Reach::Around, 150, 1, 20, 8, 0, 200},
    {"columns past the right edge", Reach::From, 10, 5, 250, 7, 0, 0},
    {"a row below the picture", Reach::From, 200, 5, 0, 8, 0, 0},
    {"a row above the picture", Reach::All, -1, 2, 0, 8, 0, 0},
};

TEST(PictureRows, ABlockHoldsItsRowsAtItsAddressAndNoneLeavesThePicture) {
  std::vector<uint8_t> pixels(zelmora::core::kPictureBytes);
  const zelmora::core::PictureTarget picture{pixels.data()};
  for (const Ask& ask : kPictureAsks) {
    const WindowRows block = picture.Rows(ask.top, ask.count, ask.left, ask.len, ask.reach);
    if (ask.rows == 0) {
      EXPECT_FALSE(block) << ask.name;
      continue;
    }
    ASSERT_TRUE(block) << ask.name;
    EXPECT_EQ(block.top, ask.firstRow) << ask.name;
    EXPECT_EQ(block.count, ask.rows) << ask.name;
    EXPECT_EQ(block.first, pixels.data() + ask.firstRow * 256) << ask.name;
    EXPECT_EQ(block.stride, 256u) << ask.name;
  }
  EXPECT_FALSE(zelmora::core::PictureTarget{nullptr}.Rows(0, 1, 0, 8, Reach::Around)) << "no picture, no rows";
}

}  // namespace
