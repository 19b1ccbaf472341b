/*
 * Measures fades by what the DAC holds at each delay. The fixture puts a recorder between the
 * library and the machine's front end, so each Sleep during a fade yields its length, the colour
 * of one chosen entry and the whole DAC, and then passes on so that the clock still advances. The
 * tests set that entry, run a fade and compare the recorded series with the expected steps.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "support/forwarding_frontend.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

constexpr int kEntry = 200;

// Passes everything to the machine's own front end and notes each delay and what
// the DAC showed when it began.
class DelayRecorder : public testsupport::ForwardingFrontend {
 public:
  using ForwardingFrontend::ForwardingFrontend;
  // The DAC is noted before the delay is passed on, so record n shows the state after step n + 1.
  // The three lists grow together and share one index.
  void Sleep(uint64_t micros) override {
    sleeps.push_back(micros);
    entries.push_back({pc::Dac()[3 * kEntry], pc::Dac()[3 * kEntry + 1], pc::Dac()[3 * kEntry + 2]});
    dacs.emplace_back(pc::Dac(), pc::Dac() + 768);
    inner_->Sleep(micros);
  }

  std::vector<uint64_t> sleeps;
  std::vector<std::array<uint8_t, 3>> entries;
  std::vector<std::vector<uint8_t>> dacs;
};

class Fades : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartGraphics(0x101);
    inner_ = pc::CurrentFrontend();
    recorder_ = std::make_unique<DelayRecorder>(inner_);
    pc::SetFrontend(recorder_.get());
  }
  // The inner front end goes back before the fixture destroys the recorder, which would otherwise
  // stay installed as a dangling pointer.
  void TearDown() override { pc::SetFrontend(inner_); }
  void SetEntry(uint8_t r, uint8_t g, uint8_t b) {
    LibraryPalette[3 * kEntry] = r;
    LibraryPalette[3 * kEntry + 1] = g;
    LibraryPalette[3 * kEntry + 2] = b;
  }
  std::vector<uint8_t> Library() const { return std::vector<uint8_t>(LibraryPalette, LibraryPalette + 768); }
  std::vector<uint8_t> Dac() const { return std::vector<uint8_t>(pc::Dac(), pc::Dac() + 768); }

  pc::Frontend* inner_ = nullptr;
  std::unique_ptr<DelayRecorder> recorder_;
};

TEST_F(Fades, FadeOutTakes54StepsOfAQuarterOfItsDelayPlusAFrameEach) {
  SetEntry(17, 63, 0);
  // The copy shows at the end that the fade worked on WorkPalette and left LibraryPalette alone.
  const std::vector<uint8_t> library = Library();
  const uint64_t start = pc::ClockMicros();
  FadeOut(40);
  const uint64_t elapsed = pc::ClockMicros() - start;
  // A quarter of 40 ms is 10 ms, or 10000 microseconds.
  ASSERT_EQ(recorder_->sleeps, std::vector<uint64_t>(54, 10000));
  EXPECT_GT(elapsed, 54u * 10000u);
  EXPECT_LT(elapsed, 54u * (10000u + 20000u));  // a retrace wait is at most one frame
  // 17 loses 2 and then 1 per step; 63 loses 2 per step down to 15, then 1.
  const auto& e = recorder_->entries;
  // Red reaches 15 in the first step and then needs 15 steps of 1, so it is 0 at index 15. Green
  // needs 24 steps of 2 to fall from 63 to 15, which is index 23, and 15 more to reach 0 at index
  // 38.
  EXPECT_EQ(e[0][0], 15);
  EXPECT_EQ(e[1][0], 14);
  EXPECT_EQ(e[15][0], 0);
  EXPECT_EQ(e[22][1], 17);
  EXPECT_EQ(e[23][1], 15);
  EXPECT_EQ(e[37][1], 1);
  EXPECT_EQ(e[38][1], 0);
  EXPECT_EQ(Dac(), std::vector<uint8_t>(768, 0));
  EXPECT_EQ(std::vector<uint8_t>(WorkPalette, WorkPalette + 768), std::vector<uint8_t>(768, 0));
  EXPECT_EQ(Library(), library);
}

TEST_F(Fades, FadeOutOfZeroBlacksAtOnce) {
  FadeOut(0);
  EXPECT_TRUE(recorder_->sleeps.empty());
  EXPECT_EQ(Dac(), std::vector<uint8_t>(768, 0));
}

TEST_F(Fades, FadeInRisesIn17StepsAndSnapsEachEntryToItsTarget) {
  SetEntry(10, 40, 0);
  FadeOut(0);
  const uint64_t start = pc::ClockMicros();
  FadeIn(5);
  // Unlike FadeOut, FadeIn waits its full delay at each step: 5 ms, once for each of the levels 0
  // to 64 in fours.
  ASSERT_EQ(recorder_->sleeps, std::vector<uint64_t>(17, 5000));
  EXPECT_GE(pc::ClockMicros() - start, 17u * 5000u);
  std::vector<uint8_t> red, green;
  for (const auto& entry : recorder_->entries) {
    red.push_back(entry[0]);
    green.push_back(entry[1]);
  }
  // Level 0, 4, ..., 64: red stands at 12 above its target until green's 40 is passed.
  EXPECT_EQ(red, (std::vector<uint8_t>{0, 4, 8, 12, 12, 12, 12, 12, 12, 12, 12, 10, 10, 10, 10, 10, 10}));
  EXPECT_EQ(green, (std::vector<uint8_t>{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 40, 40, 40, 40, 40, 40}));
  EXPECT_EQ(Dac(), Library());
}

TEST_F(Fades, FadeInAfterBlankPaletteShowsNoChange) {
  // BlankPalette blacks the DAC but leaves WorkPalette equal to LibraryPalette, so even the first
  // step must show the full colours instead of a rise from black.
  BlankPalette();
  FadeIn(1);
  ASSERT_EQ(recorder_->dacs.size(), 17u);
  for (const auto& dac : recorder_->dacs) EXPECT_EQ(dac, Library());
}

}  // namespace
