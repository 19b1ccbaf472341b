// Time of day, the retrace and blanking waits, and the CRT controller read.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "support/forwarding_frontend.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

namespace {

// Counts the reads of the input status register on the way to the front end.
class StatusReadCounter : public testsupport::ForwardingFrontend {
 public:
  using ForwardingFrontend::ForwardingFrontend;
  void OnPoll(pc::Poll what) override {
    if (what == pc::Poll::Status) ++reads;
    inner_->OnPoll(what);
  }
  int reads = 0;
};

class Timing : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::Configure({});
    counter_ = std::make_unique<StatusReadCounter>(pc::CurrentFrontend());
    pc::SetFrontend(counter_.get());
  }
  void TearDown() override { pc::SetFrontend(nullptr); }
  std::unique_ptr<StatusReadCounter> counter_;
};

TEST_F(Timing, WaitRetraceReturnsAtOnceWithoutReadingThePortWhenSyncIsOff) {
  RetraceSync = 0;
  const uint64_t before = pc::ClockMicros();
  WaitRetrace();
  EXPECT_EQ(counter_->reads, 0);
  EXPECT_EQ(pc::ClockMicros(), before);
}

// Each wait ends at the start of a vertical retrace, so consecutive waits are one
// frame apart, and each needs at least the 22 reads that find the display blanked.
TEST_F(Timing, WaitRetraceReturnsOncePerFrame) {
  RetraceSync = 1;
  WaitRetrace();
  std::vector<uint64_t> starts;
  for (int i = 0; i < 4; ++i) {
    counter_->reads = 0;
    WaitRetrace();
    starts.push_back(pc::ClockMicros());
    EXPECT_GE(counter_->reads, 22);
  }
  for (std::size_t i = 1; i < starts.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(starts[i] - starts[i - 1]), 1e6 / 70, 300) << i;
  }
  EXPECT_EQ(platform::PortIn(0x3DA) & 1, 1);  // still inside the retrace
}

TEST_F(Timing, WaitBlankReturnsInsideABlanking) {
  WaitBlank();
  EXPECT_GE(counter_->reads, 1);
}

TEST_F(Timing, GetHundredthsCountsHoursMinutesSecondsAndHundredths) {
  const uint32_t start = GetHundredths();
  // 01:02:03.04 later.
  uint32_t ms = ((1 * 60 + 2) * 60 + 3) * 1000 + 40;
  while (ms > 0) {
    const uint16_t step = static_cast<uint16_t>(std::min<uint32_t>(ms, 60000));
    platform::Delay(step);
    ms -= step;
  }
  EXPECT_EQ((GetHundredths() - start + 8640000) % 8640000, 372304u);
}

TEST(Crtc, ReadCrtcSelectsTheRegisterByItsLow8Bits) {
  pc::Configure({});
  platform::PortOut(0x3D4, 0x0C);
  platform::PortOut(0x3D5, 0x5A);
  platform::PortOut(0x3D4, 0x0D);
  platform::PortOut(0x3D5, 0xA5);
  EXPECT_EQ(ReadCrtc(0x0C), 0x5A);
  EXPECT_EQ(ReadCrtc(0x0D), 0xA5);
  EXPECT_EQ(ReadCrtc(0x10C), 0x5A);
}

}  // namespace
