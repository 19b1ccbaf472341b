// The line walk against a plain transcription of the stepping it has always had:
// the minor axis stepped in a loop while the error is not negative, and one
// PutPixel per point. The same points in the same order for any line at all, and
// on the screen the same pixels, window calls and final bank on every card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "support/graphics.h"
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/figure_walks.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

// The walk as first written: point(x, y) for each point, the end point last.
template <typename Point>
void PlainLine(int16_t x, int16_t y, int16_t dx, int16_t dy, Point point) {
  const int16_t sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  const uint16_t ax = static_cast<uint16_t>(dx < 0 ? -dx : dx), ay = static_cast<uint16_t>(dy < 0 ? -dy : dy);
  const bool steep = ay > ax;
  const uint16_t major = steep ? ay : ax, minor = steep ? ax : ay;
  int16_t a = steep ? y : x, b = steep ? x : y;
  int32_t err = 2 * int32_t{minor} - major;
  for (uint16_t i = 0; i < major; ++i) {
    steep ? point(b, a) : point(a, b);
    while (err >= 0) {
      b = static_cast<int16_t>(b + (steep ? sx : sy));
      err -= 2 * int32_t{major};
    }
    a = static_cast<int16_t>(a + (steep ? sy : sx));
    err += 2 * int32_t{minor};
  }
  point(static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy));
}

using Points = std::vector<std::pair<int32_t, int32_t>>;

// A target that keeps every point it is given, in order.
struct Recorder {
  Points* points;
  struct Row {
    Points* points;
    int32_t y;
    void Pixel(int32_t x, uint8_t) const { points->emplace_back(x, y); }
  };
  Row Row(int32_t y) const { return {points, y}; }
};

TEST(LineWalk, VisitsThePlainWalksPointsInOrderForAnyLine) {
  std::mt19937 random(14);
  const auto pick = [&](int low, int high) { return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random)); };
  for (int round = 0; round < 3000; ++round) {
    // Short lines, lines across the 16-bit range (their coordinates wrap) and the extremes.
    const int reach = round % 3 == 0 ? 32767 : 300;
    const int16_t x = pick(-32768, 32767), y = pick(-32768, 32767);
    const int16_t dx = round % 50 == 0 ? int16_t{-32768} : pick(-reach, reach), dy = pick(-reach, reach);
    Points walked, plain;
    zelmora::core::WalkLine(Recorder{&walked}, x, y, dx, dy, 0);
    PlainLine(x, y, dx, dy, [&](int16_t px, int16_t py) { plain.emplace_back(px, py); });
    ASSERT_TRUE(walked == plain) << "Line(" << x << ", " << y << ", " << dx << ", " << dy << ")";
  }
}

class LineWalkOnCards : public ::testing::TestWithParam<testsupport::Card> {
 protected:
  void SetUp() override { testsupport::StartGraphics(0x101, testsupport::MachineWith(GetParam())); }
};

TEST_P(LineWalkOnCards, StoresWhatOnePutPixelPerPointStores) {
  std::mt19937 random(GetParam().granularityKB * 13 + GetParam().windowBAttributes);
  const auto pick = [&](int low, int high) { return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random)); };
  for (int round = 0; round < 400; ++round) {
    // Mostly on the screen; a quarter start or end off it, through its edges and past them.
    const bool edges = round % 4 == 0;
    int16_t x = edges ? pick(-700, 1300) : pick(0, 639), y = edges ? pick(-500, 1000) : pick(0, 479);
    int16_t dx = edges ? pick(-1500, 1500) : pick(-x, 639 - x);
    int16_t dy = edges ? pick(-1500, 1500) : pick(-y, 479 - y);
    // Now and then the longest lines, whose 16-bit coordinates wrap onto the screen at their end.
    if (round % 40 == 1) {
      x = -32768;
      dx = pick(-32768, -32768 + 639);
    } else if (round % 40 == 2) {
      y = -32768;
      dy = pick(-32768, -32768 + 479);
    }
    const uint8_t colour = static_cast<uint8_t>(pick(1, 255)), bank = static_cast<uint8_t>(pick(0, 4) * BankStep);
    DrawColor = colour;
    const auto walked = testsupport::DrawnFromBank(bank, [&] { Line(x, y, dx, dy); });
    const auto plain = testsupport::DrawnFromBank(bank, [&] { PlainLine(x, y, dx, dy, [](int16_t px, int16_t py) { PutPixel(px, py); }); });
    ASSERT_EQ(walked.second, plain.second) << "round " << round << ": window calls * 256 + bank";
    ASSERT_TRUE(walked.first == plain.first) << "Line(" << x << ", " << y << ", " << dx << ", " << dy << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, LineWalkOnCards, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

// A width set by hand, with the tables the mode set left or built again for it,
// makes rows wrap in the window and end exactly at its end; tables set by hand
// cross and change banks on any row. The whole card is compared: a store that
// wraps differently lands outside the screen's first rows.
TEST(LineWalkOnTablesSetByHand, StoresWhatOnePutPixelPerPointStores) {
  testsupport::StartGraphics(0x101);
  std::mt19937 random(9);
  const auto pick = [&](int low, int high) { return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random)); };
  const auto drawn = [](uint8_t bank, auto draw) {
    std::fill_n(pc::VideoMemory(), pc::VideoMemorySize(), uint8_t{0});
    WriteBank = bank;
    SetWriteWindow();
    pc::ResetCallCounts();
    draw();
    return std::pair{std::vector<uint8_t>(pc::VideoMemory(), pc::VideoMemory() + pc::VideoMemorySize()),
                     pc::CallCount(0x10, 0x4F05) * 256 + WriteBank};
  };
  constexpr uint16_t kWidths[] = {1000, 1024, 700, 2048, 333};
  for (int round = 0; round < 300; ++round) {
    ScreenWidth = kWidths[round % 5];
    if (round % 3 == 1) zelmora::core::BuildBankTables();
    if (round % 3 == 2) {
      for (int y = 0; y < 480; ++y) {
        if (y % 40 == 0) BankStart[y] = static_cast<uint8_t>(pick(0, 4));
        else BankStart[y] = BankStart[y - 1];
        BankSplit[y] = y > 0 && pick(0, 15) == 0 ? static_cast<uint16_t>(pick(1, ScreenWidth - 1)) : 0;
      }
      zelmora::core::IndexBankRuns();
    }
    const int16_t x = pick(-50, ScreenWidth + 50), y = pick(-20, 500);
    const int16_t dx = static_cast<int16_t>(pick(-50, ScreenWidth + 50) - x), dy = static_cast<int16_t>(pick(-20, 500) - y);
    DrawColor = static_cast<uint8_t>(pick(1, 255));
    const auto bank = static_cast<uint8_t>(pick(0, 4));
    const auto walked = drawn(bank, [&] { Line(x, y, dx, dy); });
    const auto plain = drawn(bank, [&] { PlainLine(x, y, dx, dy, [](int16_t px, int16_t py) { PutPixel(px, py); }); });
    ASSERT_EQ(walked.second, plain.second) << "round " << round << ": window calls * 256 + bank";
    ASSERT_TRUE(walked.first == plain.first) << "round " << round << ": Line(" << x << ", " << y << ", " << dx << ", " << dy
                                             << ") at width " << ScreenWidth;
  }
}

}  // namespace
