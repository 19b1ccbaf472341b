// The video card: mode information, mode sets, window control and what the two
// 64 KB views reach, on every card variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "machine_calls.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace {

using platformcheck::Call;
using platformcheck::SetWindow;

// Reads a 16-bit field stored low byte first: 0x80 followed by 0x02 is 0x0280, or 640.
uint16_t Word(const std::array<uint8_t, 256>& block, int at) {
  return static_cast<uint16_t>(block[at] | (block[at + 1] << 8));
}

// One card with one mode to ask it about; `known` tells whether that card should describe the mode
// or refuse it.
struct CardCase {
  const char* name;
  pc::CardConfig card;
  uint16_t mode;
  bool known;
};

// Builds a card that differs from the default only in the given points. Window A keeps its default
// attributes, and memory is 1 MB unless stated.
pc::CardConfig Card(bool has100, uint8_t windowB, uint16_t granularity, uint16_t windowKB = 64,
                    uint32_t memory = 1u << 20) {
  pc::CardConfig card;
  card.hasMode100 = has100;
  card.windowBAttributes = windowB;
  card.granularityKB = granularity;
  card.windowKB = windowKB;
  card.memoryBytes = memory;
  return card;
}

TEST(VesaModeInformation, EachVariantDescribesItsWindowsOrRefusesTheMode) {
  // Memory decides too: mode 101h needs 640 * 480 = 307200 bytes, more than the 262144 of a 256 KB
  // card, so that card must refuse it.
  const CardCase cases[] = {
      {"default 101h", Card(true, 0x00, 64), 0x101, true},
      {"default 100h", Card(true, 0x00, 64), 0x100, true},
      {"window B, 4K", Card(true, 0x07, 4), 0x101, true},
      {"16K, 32K window", Card(true, 0x03, 16, 32), 0x100, true},
      {"no 100h", Card(false, 0x00, 64), 0x100, false},
      {"256K card lacks 101h", Card(true, 0x00, 64, 64, 256u << 10), 0x101, false},
      {"mode 13h is no VESA mode", Card(true, 0x00, 64), 0x13, false},
  };
  for (const CardCase& c : cases) {
    pc::MachineConfig machine;
    machine.card = c.card;
    pc::Configure(machine);
    std::array<uint8_t, 256> block;
    // The filler shows what was written. A refusal has to leave all 256 bytes at 0xAA, while a
    // description has to overwrite even the last one.
    block.fill(0xAA);
    const RegisterBlock regs = Call(0x10, 0x4F01, 0, c.mode, 0, block.data());
    EXPECT_EQ(pc::CallCount(0x10, 0x4F01), 1u) << c.name;
    if (!c.known) {
      EXPECT_NE(regs.ax, 0x004F) << c.name;
      EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0xAA; })) << c.name;
      continue;
    }
    const uint16_t height = c.mode == 0x100 ? 400 : 480;
    EXPECT_EQ(regs.ax, 0x004F) << c.name;
    EXPECT_EQ(block[2], c.card.windowAAttributes) << c.name;
    EXPECT_EQ(block[3], c.card.windowBAttributes) << c.name;
    EXPECT_EQ(Word(block, 4), c.card.granularityKB) << c.name;
    EXPECT_EQ(Word(block, 6), c.card.windowKB) << c.name;
    EXPECT_EQ(Word(block, 0x10), 640) << c.name;  // bytes per line
    EXPECT_EQ(Word(block, 0x12), 640) << c.name;
    EXPECT_EQ(Word(block, 0x14), height) << c.name;
    EXPECT_EQ(block[0x19], 8) << c.name;     // bits per pixel
    EXPECT_EQ(block[0x1A], 1) << c.name;     // banks
    EXPECT_EQ(block[0x1B], 4) << c.name;     // packed pixel
    EXPECT_EQ(block[0xFF], 0) << c.name;     // the whole block is written
  }
}

TEST(VesaSetMode, AnswersTheVariantsStatusAndSwitchesOnlyOnSuccess) {
  struct Case {
    uint16_t status;
    bool has100;
    uint16_t mode;
    uint16_t expectedAx;
    uint16_t modeAfter;
  };
  // The last case asks for a mode the card lacks, so the answer is the failure 0x014F although the
  // configured status is success. Mode 3, text, stays on after every failure.
  const Case cases[] = {
      {0x004F, true, 0x101, 0x004F, 0x101},
      {0x004F, true, 0x100, 0x004F, 0x100},
      {0x014F, true, 0x101, 0x014F, 3},
      {0x024F, true, 0x101, 0x024F, 3},
      {0x004F, false, 0x100, 0x014F, 3},
  };
  for (const Case& c : cases) {
    pc::MachineConfig machine;
    machine.card.setModeStatus = c.status;
    machine.card.hasMode100 = c.has100;
    pc::Configure(machine);
    EXPECT_EQ(Call(0x10, 0x4F02, c.mode).ax, c.expectedAx) << std::hex << c.mode << " " << c.status;
    EXPECT_EQ(pc::CurrentMode(), c.modeAfter);
    // After a failed set the window calls fail with the same status.
    EXPECT_EQ(SetWindow(0, 0), c.modeAfter == 3 ? c.expectedAx : 0x004F);
    EXPECT_EQ(pc::CallCount(0x10, 0x4F02), 1u);
    EXPECT_EQ(pc::CallCount(0x10, 0x4F05), 1u);
  }
}

TEST(VesaSetMode, ClearsVideoMemoryUnlessBit15AsksToKeepIt) {
  pc::Configure({});
  std::memset(pc::VideoMemory(), 0x5A, pc::VideoMemorySize());
  // 0x8101 is mode 101h with bit 15 set. Byte 300000 lies inside the 307200 visible ones, so the
  // plain set that follows has to clear it.
  Call(0x10, 0x4F02, 0x8101);
  EXPECT_EQ(pc::VideoMemory()[300000], 0x5A);
  Call(0x10, 0x4F02, 0x0101);
  EXPECT_EQ(pc::VideoMemory()[300000], 0x00);
  EXPECT_EQ(pc::ScreenWidth(), 640);
  EXPECT_EQ(pc::ScreenHeight(), 480);
}

// Runs each window test on every card of the list at the end, with mode 101h already set. The
// helpers hide how the cards differ: the size of a position step and the window that reads go
// through.
class Windows : public ::testing::TestWithParam<pc::CardConfig> {
 protected:
  void SetUp() override {
    pc::MachineConfig machine;
    machine.card = GetParam();
    pc::Configure(machine);
    ASSERT_EQ(Call(0x10, 0x4F02, 0x101).ax, 0x004F);
  }
  uint32_t Unit() const { return GetParam().granularityKB * 1024u; }
  // Bit 0 says that window B exists and bit 1 that it can be read; both are needed. With
  // attributes 0x05 the window exists but cannot be read, so reads still go through window A.
  bool ReadThroughB() const { return (GetParam().windowBAttributes & 3) == 3; }
  // Does nothing on cards that read through window A, because placing that window has already
  // moved the read view.
  void PlaceReadWindow(uint16_t position) const {
    if (ReadThroughB()) {
      ASSERT_EQ(SetWindow(1, position), 0x004F);
    }
  }
};

TEST_P(Windows, ViewsReachMemoryAtTheirPositionsAndReadBack) {
  // The highest position whose 64 KB still lie wholly in memory: 15 for 1 MB in 64 KB steps, 240
  // in 4 KB steps.
  const uint16_t last = static_cast<uint16_t>((GetParam().memoryBytes - 65536) / Unit());
  for (uint16_t position : {uint16_t{0}, uint16_t{1}, uint16_t{3}, last}) {
    ASSERT_EQ(SetWindow(0, position), 0x004F);
    platform::WriteView()[0] = 0x11;
    platform::WriteView()[65535] = 0x22;
    const uint32_t at = position * Unit();
    EXPECT_EQ(pc::VideoMemory()[at], 0x11) << position;
    EXPECT_EQ(pc::VideoMemory()[at + 65535], 0x22) << position;
    // 1 in BH asks for the position instead of setting it; the answer is in DX.
    EXPECT_EQ(Call(0x10, 0x4F05, 0x0100).dx, position);
    ASSERT_EQ(SetWindow(ReadThroughB() ? 1 : 0, position), 0x004F);
    EXPECT_EQ(platform::ReadView()[65535], 0x22) << position;
  }
}

TEST_P(Windows, WithWindowBTheReadViewMovesAlone) {
  if (!ReadThroughB()) {
    // Only cards without a window B must refuse to place it. The card with 0x05 has one, so
    // nothing is checked there.
    if ((GetParam().windowBAttributes & 1) == 0) {
      EXPECT_NE(SetWindow(1, 1), 0x004F);  // no window B to place
    }
    return;
  }
  // Planted straight into memory, past the views, so that reading it back shows where window B
  // really points.
  pc::VideoMemory()[5 * Unit()] = 0x77;
  ASSERT_EQ(SetWindow(0, 0), 0x004F);
  ASSERT_EQ(SetWindow(1, 5), 0x004F);
  EXPECT_EQ(platform::ReadView()[0], 0x77);
  platform::WriteView()[0] = 0x33;
  EXPECT_EQ(pc::VideoMemory()[0], 0x33);
  EXPECT_EQ(pc::VideoMemory()[5 * Unit()], 0x77);
}

// A window at or past the end of installed memory drops writes and reads 0xFF,
// also where it only partly overlaps the end, and never touches other memory.
TEST_P(Windows, AWindowPastInstalledMemoryDropsWritesAndReadsFF) {
  const uint32_t memory = GetParam().memoryBytes;
  std::memset(pc::VideoMemory(), 0x44, memory);
  // One step before the end of memory. With 4 KB steps only the first 4096 bytes of the view are
  // real; with 64 KB steps the window still fits exactly and the 0xFF loop below has nothing to
  // check.
  const uint16_t straddling = static_cast<uint16_t>((memory - Unit()) / Unit());
  for (uint16_t position : {straddling, static_cast<uint16_t>(memory / Unit()), uint16_t{0xFFFF}}) {
    ASSERT_EQ(SetWindow(0, position), 0x004F);
    PlaceReadWindow(position);
    std::memset(platform::WriteView(), 0x99, 65536);
    ASSERT_EQ(SetWindow(0, position), 0x004F);  // the padding past the end is 0xFF again after a window call
    PlaceReadWindow(position);
    // Where real memory ends for this window: its own start, or the end of memory if it begins
    // beyond that. The first padding byte of the view is then memory - start, which is 0 for a
    // window wholly outside.
    const uint32_t start = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{position} * Unit(), memory));
    // Steps of 4099 bytes take samples spread over the view instead of all 65536 bytes.
    for (uint32_t i = memory - start; i < 65536; i += 4099) {
      EXPECT_EQ(platform::ReadView()[i], 0xFF) << position << "+" << i;
    }
    for (uint32_t i = 0; i < start; i += 4099) ASSERT_EQ(pc::VideoMemory()[i], 0x44) << i;
    // The part of the window inside memory did take the 0x99, so it is filled again before the
    // next position is checked.
    std::memset(pc::VideoMemory() + start, 0x44, memory - start);
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, Windows,
                         ::testing::Values(Card(true, 0x00, 64), Card(true, 0x07, 64), Card(true, 0x00, 4),
                                           Card(true, 0x07, 16), Card(true, 0x07, 4, 64, 512u << 10),
                                           Card(true, 0x05, 64)),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ within the suite, so each is built from the values that set
                           // the cards apart, as in Granularity4WindowB7Memory512.
                           return "Granularity" + std::to_string(info.param.granularityKB) + "WindowB" +
                                  std::to_string(info.param.windowBAttributes) + "Memory" +
                                  std::to_string(info.param.memoryBytes >> 10);
                         });

TEST(BiosSetMode, Mode13IsLinearAtTheWindowAndCallsNoVesaFunction) {
  pc::Configure({});
  // Fills more than the 64000 bytes of the screen, so the zero found in its last pixel must come
  // from the mode set.
  std::memset(pc::VideoMemory(), 0x5A, 70000);
  Call(0x10, 0x0013);
  EXPECT_EQ(pc::CurrentMode(), 0x13);
  EXPECT_EQ(pc::ScreenWidth(), 320);
  EXPECT_EQ(pc::ScreenHeight(), 200);
  EXPECT_EQ(pc::VideoMemory()[63999], 0);
  platform::WriteView()[64000 - 1] = 9;
  EXPECT_EQ(pc::VideoMemory()[63999], 9);
  EXPECT_EQ(platform::ReadView()[63999], 9);
  EXPECT_EQ(pc::CallCount(0x10, 0x00), 1u);
  // The whole 320 by 200 screen fits into one 64 KB view, so no window has to be placed.
  EXPECT_EQ(pc::CallCount(0x10, 0x4F05), 0u);
  Call(0x10, 0x0003);
  EXPECT_EQ(pc::CurrentMode(), 3);
  // Text mode has no pixels and reports a width of 0.
  EXPECT_EQ(pc::ScreenWidth(), 0);
  // Mode sets are counted by the function in AH alone, so 0x0013 and 0x0003 share one count.
  EXPECT_EQ(pc::CallCount(0x10, 0x00), 2u);
  pc::ResetCallCounts();
  EXPECT_EQ(pc::CallCount(0x10, 0x00), 0u);
}

}  // namespace
