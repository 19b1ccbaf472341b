// The VGA registers: the DAC's indexes and component counter, the retrace
// pattern of the input status register, and the CRT controller.
#include <gtest/gtest.h>

#include <vector>

#include "machine_calls.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace {

using platform::PortIn;
using platform::PortOut;

TEST(Dac, WritesLandAfterBlueAndReadBackAcrossTheComponentCounter) {
  pc::Configure({});
  const uint32_t generation = pc::DacGeneration();
  PortOut(0x3C8, 254);
  for (uint8_t v : {1, 2, 3, 4, 5, 6, 7, 8, 9}) PortOut(0x3C9, v);  // 254, 255, then 0 after the wrap
  PortOut(0x3C9, 0xFF);  // a red for entry 1, its green and blue never come
  EXPECT_EQ(pc::DacGeneration(), generation + 3);
  const uint8_t* dac = pc::Dac();
  EXPECT_EQ(std::vector<uint8_t>(dac + 3 * 254, dac + 768), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(std::vector<uint8_t>(dac, dac + 6), (std::vector<uint8_t>{7, 8, 9, 0, 0, 0}));
  EXPECT_EQ(PortIn(0x3C8), 1);
  // Reading has its own index: start mid-entry-stream and cross entries.
  PortOut(0x3C7, 255);
  EXPECT_EQ(PortIn(0x3C7) & 3, 3);  // the DAC is in read mode
  std::vector<uint8_t> read;
  for (int i = 0; i < 6; ++i) read.push_back(PortIn(0x3C9));
  EXPECT_EQ(read, (std::vector<uint8_t>{4, 5, 6, 7, 8, 9}));
  // Only the low 6 bits of a component are kept.
  PortOut(0x3C8, 10);
  for (uint8_t v : {0x40, 0x7F, 0xC1}) PortOut(0x3C9, v);
  EXPECT_EQ(std::vector<uint8_t>(dac + 30, dac + 33), (std::vector<uint8_t>{0, 63, 1}));
  EXPECT_EQ(PortIn(0x3C7) & 3, 0);
}

TEST(Dac, TheVisibleScreenIsVideoMemoryThroughTheDac) {
  pc::Configure({});
  platformcheck::Call(0x10, 0x0013);
  PortOut(0x3C8, 7);
  for (uint8_t v : {63, 32, 1}) PortOut(0x3C9, v);
  pc::VideoMemory()[321] = 7;
  std::vector<uint8_t> rgb(320 * 200 * 3);
  pc::VisibleRgb(rgb.data());
  EXPECT_EQ(std::vector<uint8_t>(rgb.begin() + 3 * 321, rgb.begin() + 3 * 322), (std::vector<uint8_t>{255, 130, 4}));
  EXPECT_EQ(rgb[0], 0);
}

// Reads the status register until `bit` has held `value` for `reads` reads in a
// row; false if that takes more than two frames of reads.
bool Holds(uint8_t bit, uint8_t value, int reads) {
  int run = 0;
  for (int i = 0; i < 40000; ++i) {
    run = (PortIn(0x3DA) & bit) == value ? run + 1 : 0;
    if (run == reads) return true;
  }
  return false;
}

TEST(InputStatus, BlankingsOfTheDisplayAreShortAndTheVerticalOneIsLong) {
  pc::Configure({});
  ASSERT_TRUE(Holds(1, 0, 1));  // somewhere in the picture
  // The vertical blanking begins: bit 3 follows within it, and bit 0 stays set throughout.
  std::vector<int> runs;
  int run = 0, longest = 0, retraceReads = 0;
  for (int i = 0; i < 14286; ++i) {  // one frame of reads
    const uint8_t status = PortIn(0x3DA);
    if (status & 8) {
      ++retraceReads;
      EXPECT_EQ(status & 1, 1);
    }
    if (status & 1) {
      ++run;
      continue;
    }
    if (run > 0) runs.push_back(run);
    longest = std::max(longest, run);
    run = 0;
  }
  longest = std::max(longest, run);
  EXPECT_GT(retraceReads, 0);
  EXPECT_GT(longest, 500);
  int shortRuns = 0;
  for (int r : runs) {
    if (r < longest) {
      EXPECT_LT(r, 22);
      ++shortRuns;
    }
  }
  EXPECT_GT(shortRuns, 300);  // hundreds of horizontal blankings in a frame
}

TEST(InputStatus, ARetraceWaitReturnsOncePerFrameAtTheVerticalBlanking) {
  pc::Configure({});
  std::vector<uint64_t> starts;
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(Holds(1, 0, 1));
    ASSERT_TRUE(Holds(1, 1, 22));  // the 22-read rule: a horizontal blanking never passes it
    starts.push_back(pc::ClockMicros());
    ASSERT_TRUE(Holds(1, 1, 200));  // it was the vertical one: it lasts on
  }
  EXPECT_NEAR(static_cast<double>(starts[2] - starts[1]), 1e6 / 70, 50);
  EXPECT_NEAR(static_cast<double>(starts[1] - starts[0]), 1e6 / 70, 50);
}

TEST(Crtc, TheIndexSelectsTheRegistersOfTheCurrentMode) {
  struct Case {
    uint16_t ax, bx;  // the mode set
    uint8_t index, value;
  };
  const Case cases[] = {
      {0x0003, 0, 0x09, 0x4F}, {0x0003, 0, 0x13, 0x28}, {0x0013, 0, 0x09, 0x41},
      {0x0013, 0, 0x14, 0x40}, {0x4F02, 0x101, 0x12, 0xDF}, {0x4F02, 0x100, 0x12, 0x8F},
  };
  for (const Case& c : cases) {
    pc::Configure({});
    platformcheck::Call(0x10, c.ax, c.bx);
    PortOut(0x3D4, c.index);
    EXPECT_EQ(PortIn(0x3D4), c.index);
    EXPECT_EQ(PortIn(0x3D5), c.value) << std::hex << c.ax << " " << c.bx << " " << int{c.index};
  }
  PortOut(0x3D4, 0x0E);
  PortOut(0x3D5, 0x12);
  EXPECT_EQ(PortIn(0x3D5), 0x12);
}

}  // namespace
