// Filled circles against the plain recurrence they come from, a span at every
// step: the same pixels, window calls and banks left behind, for discs inside
// one bank, across banks and over every edge of the screen, on every card; and
// the run fill their rows are stored with.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

#include "support/graphics.h"
#include "zelmora/core/figure_walks.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

// The recurrence as first written, every term kept: step(x, row, lastOnRow).
template <typename Step>
int32_t PlainHalf(int32_t cy, int32_t r, int32_t rowStep, Step step) {
  int32_t x = 0, y = r, err = 2 - 2 * r, k = 3 * r - 1, s = 1;
  int32_t row = cy - rowStep * r;
  if (r <= 0) return x;
  while (k != -1) {
    const bool down = err + y > 0;
    step(x, row, down);
    if (down) row += rowStep, k -= 3, y -= 1, err -= k;
    if (x > err) x += 1, s += 2, err += s;
  }
  return x;
}

using Steps = std::vector<std::tuple<int32_t, int32_t, bool>>;

TEST(DiscTrace, GivesEveryStepOfThePlainRecurrence) {
  std::vector<int32_t> radii;
  for (int32_t r = -2; r <= 1200; ++r) radii.push_back(r);
  for (int32_t r : {4095, 9999, 20000, 32767}) radii.push_back(r);
  for (int32_t r : radii) {
    for (int32_t rowStep : {-1, +1}) {
      Steps traced, plain;
      const auto into = [](Steps& steps) {
        return [&steps](int32_t x, int32_t row, bool last) { steps.emplace_back(x, row, last); };
      };
      const int32_t tracedX = zelmora::core::TraceHalf(77, r, rowStep, into(traced));
      const int32_t plainX = PlainHalf(77, r, rowStep, into(plain));
      ASSERT_EQ(tracedX, plainX) << "r " << r;
      ASSERT_TRUE(traced == plain) << "r " << r << " rowStep " << rowStep;
    }
  }
}

// The rows' run fill, every length through its size classes and past them, at
// every alignment: exactly the run's bytes take the colour, nothing around them.
TEST(DiscRun, FillsExactlyItsBytesAtEveryLengthAndAlignment) {
  for (uint32_t at = 0; at < 16; ++at) {
    for (uint32_t n = 0; n <= 300; ++n) {
      std::vector<uint8_t> bytes(at + n + 64, 0xA5), expected = bytes;
      std::fill_n(expected.begin() + at + 32, n, uint8_t{3});
      zelmora::core::FillBytes(bytes.data() + at + 32, 3, n);
      ASSERT_TRUE(bytes == expected) << "length " << n << " at " << at;
    }
  }
}

class Disc : public ::testing::TestWithParam<testsupport::Card> {
 protected:
  void SetUp() override { testsupport::StartGraphics(0x101, testsupport::MachineWith(GetParam())); }
};

struct Outcome {
  std::vector<uint8_t> screen;
  uint32_t windowCalls;
  uint8_t writeBank;
};

Outcome Drawn(uint8_t startBank, const std::function<void()>& draw) {
  testsupport::FillScreen(0);
  WriteBank = startBank;
  SetWriteWindow();
  pc::ResetCallCounts();
  draw();
  return {testsupport::ScreenRect(0, 0, 640, 480), pc::CallCount(0x10, 0x4F05), WriteBank};
}

TEST_P(Disc, StoresAndMovesTheWindowAsASpanAtEveryStep) {
  std::mt19937 random(14);
  std::uniform_int_distribution<int> cxs(-300, 940), cys(-150, 630), radii(0, 420), banks(0, 4);
  std::vector<std::tuple<int, int, int>> discs = {{320, 240, 200}, {320, 240, 50}, {512, 120, 84}, {0, 204, 30},
                                                  {639, 102, 60}, {320, 479, 10}, {-5, 240, 100}, {320, 240, 1}};
  for (int i = 0; i < 60; ++i) discs.emplace_back(cxs(random), cys(random), radii(random));
  DrawColor = 77;
  for (auto [cx, cy, r] : discs) {
    const auto bank = static_cast<uint8_t>(banks(random));
    const Outcome disc = Drawn(bank, [&] { FillCircle(cx, cy, r); });
    const Outcome plain = Drawn(bank, [&] {
      const auto span = [&](int32_t x, int32_t row, bool) {
        HLine(static_cast<int16_t>(cx - x), static_cast<int16_t>(row), static_cast<int16_t>(2 * x));
      };
      PlainHalf(cy, r, -1, span);
      const int32_t x = PlainHalf(cy, r, +1, span);
      span(x, cy, true);
    });
    EXPECT_TRUE(disc.screen == plain.screen) << cx << "," << cy << " r " << r;
    EXPECT_EQ(disc.windowCalls, plain.windowCalls) << cx << "," << cy << " r " << r;
    EXPECT_EQ(disc.writeBank, plain.writeBank) << cx << "," << cy << " r " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, Disc, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

}  // namespace
