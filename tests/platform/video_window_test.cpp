// The program's video window at A000:0000 against the card's memory: every window
// move, inline or the whole way, the library's or the program's, on every card
// layout; stores land where window A shows the card, loads read it, and a touch
// where the card shows nothing ends the program naming the address.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "machine_calls.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace {

using platformcheck::Call;
using platformcheck::SetWindow;

constexpr uint32_t kView = 65536;

struct Layout {
  const char* name;
  uint8_t windowA, windowB;
  uint16_t granularityKB;
  uint32_t memoryBytes;
};

// One window; a readable B read where A writes; 4 KB units on a small card; a B
// that only writes; and 1 KB units, whose positions fall between pages.
constexpr Layout kLayouts[] = {
    {"Plain", 0x07, 0x00, 64, 1u << 20},       {"ReadThroughB", 0x07, 0x07, 64, 1u << 20},
    {"SmallUnits", 0x07, 0x03, 4, 512u << 10}, {"BNotReadable", 0x07, 0x05, 16, 1u << 20},
    {"KilobyteUnits", 0x07, 0x00, 1, 768u << 10},
};

void Build(const Layout& layout, uint16_t windowKB = 64) {
  pc::MachineConfig config;
  config.card.windowAAttributes = layout.windowA;
  config.card.windowBAttributes = layout.windowB;
  config.card.granularityKB = layout.granularityKB;
  config.card.windowKB = windowKB;
  config.card.memoryBytes = layout.memoryBytes;
  pc::Configure(config);
  ASSERT_EQ(Call(0x10, 0x4F02, 0x0101).ax, 0x004F);
}

class VideoWindowMoves : public ::testing::TestWithParam<Layout> {};

TEST_P(VideoWindowMoves, StoresAndLoadsMeetTheCardWhereWindowAIsAfterEveryMove) {
  const Layout& layout = GetParam();
  Build(layout);
  uint8_t* window = platform::VideoWindowBase();
  const uint32_t unit = layout.granularityKB * 1024u;
  const uint32_t installed = layout.memoryBytes;
  const auto positions = static_cast<uint16_t>(installed / unit);
  std::mt19937 random(11);
  uint16_t position = 0;
  for (int step = 0; step < 600; ++step) {
    const std::string at = std::string(layout.name) + " step " + std::to_string(step);
    const uint32_t kind = random() % 4;
    if (kind == 0) {
      // The program's own move, B too now and then, which leaves A where it is.
      position = static_cast<uint16_t>(random() % positions);
      ASSERT_EQ(SetWindow(0, position), 0x004F) << at;
      if (random() % 3 == 0) SetWindow(1, static_cast<uint16_t>(random() % positions));
    } else if (kind == 1) {
      // The library's move, as drawing makes it: through the inline path while it can.
      position = static_cast<uint16_t>(random() % positions);
      RegisterBlock regs{};
      regs.ax = 0x4F05;
      regs.dx = position;
      platform::Interrupt(0x10, regs);
      ASSERT_EQ(regs.ax, 0x004F) << at;
    }
    const uint32_t offset = random() % kView;
    const uint64_t card = uint64_t{unit} * position + offset;
    const auto value = static_cast<uint8_t>(random());
    if (random() % 2 == 0) {
      window[offset] = value;
      if (card < installed) {
        ASSERT_EQ(pc::VideoMemory()[card], value) << at << " offset " << offset;
        ASSERT_EQ(platform::WriteView()[offset], value) << at << ": the library's view disagrees";
      }
    } else if (card < installed) {
      platform::WriteView()[offset] = value;
      // A position between pages shows a copy, which the DOS layer's next call brings up to date.
      if (unit % 4096 != 0) platform::RealModeSync();
      ASSERT_EQ(window[offset], value) << at << " offset " << offset;
    }
  }
}

TEST_P(VideoWindowMoves, AModeSetMovesTheWindowHomeAndBiosModesShowTheirFirst64KB) {
  const Layout& layout = GetParam();
  Build(layout);
  uint8_t* window = platform::VideoWindowBase();
  ASSERT_EQ(SetWindow(0, 3), 0x004F);
  window[100] = 0x11;
  ASSERT_EQ(pc::VideoMemory()[3u * layout.granularityKB * 1024 + 100], 0x11);
  // Mode set without clearing: window A is back at 0.
  ASSERT_EQ(Call(0x10, 0x4F02, 0x8101).ax, 0x004F);
  pc::VideoMemory()[100] = 0x12;
  EXPECT_EQ(window[100], 0x12) << "the window still shows position 3";
  window[5] = 0x22;
  EXPECT_EQ(pc::VideoMemory()[5], 0x22);
  Call(0x10, 0x0013);
  window[63999] = 0x33;
  EXPECT_EQ(pc::VideoMemory()[63999], 0x33);
  EXPECT_EQ(window[5], 0x00) << "mode 13h cleared the card";
}

INSTANTIATE_TEST_SUITE_P(Cards, VideoWindowMoves, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// While the program leaves the window alone, the library's moves stay on their
// inline path; the first touch sends them the whole way, the next move ends that.
TEST(VideoWindow, OnlyATouchSinceTheLastMoveTakesTheLibrarysMovesOffTheirShortPath) {
  Build(kLayouts[0]);
  const uint32_t inlineLimit = platform::detail::windows.setInline;
  ASSERT_GT(inlineLimit, 0u);
  SetWindow(0, 2);
  EXPECT_EQ(platform::detail::windows.setInline, inlineLimit);
  platform::VideoWindowBase()[0] = 1;
  EXPECT_EQ(platform::detail::windows.setInline, 0u);
  SetWindow(0, 3);
  EXPECT_EQ(platform::detail::windows.setInline, inlineLimit);
  EXPECT_EQ(pc::VideoMemory()[2 * kView], 1);
}

TEST(VideoWindow, PastInstalledMemoryStoresVanishAndLoadsGiveFF) {
  Build(kLayouts[0]);
  uint8_t* window = platform::VideoWindowBase();
  ASSERT_EQ(SetWindow(0, 16), 0x004F);  // 1 MB: positions 0 to 15
  EXPECT_EQ(window[0], 0xFF);
  window[1] = 0x44;
  ASSERT_EQ(SetWindow(0, 0), 0x004F);
  for (uint32_t at = 0; at < pc::VideoMemorySize(); at += 4093) ASSERT_NE(pc::VideoMemory()[at], 0x44) << at;
  // A window that reaches past the end: its last bytes lie in the padding, 0xFF again after the move.
  Build(kLayouts[4]);
  const uint16_t last = static_cast<uint16_t>(768 - 1);
  ASSERT_EQ(SetWindow(0, last), 0x004F);
  platform::VideoWindowBase()[2048] = 0x55;
  ASSERT_EQ(SetWindow(0, 0), 0x004F);
  EXPECT_EQ(pc::VideoMemory()[pc::VideoMemorySize() + 1024], 0xFF);
}

// A death test's child draws on a card of its own: nothing it stores reaches the parent's.
TEST(VideoWindow, AForkedChildsStoresStayInTheChild) {
  Build(kLayouts[0]);
  uint8_t* window = platform::VideoWindowBase();
  window[7] = 0x21;  // mapped in the parent
  EXPECT_EXIT(
      {
        window[7] = 0x99;
        platform::WriteView()[9] = 0x97;
        const bool seen = pc::VideoMemory()[7] == 0x99 && window[9] == 0x97;
        std::exit(seen ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(pc::VideoMemory()[7], 0x21);
  EXPECT_EQ(pc::VideoMemory()[9], 0x00);
  EXPECT_EQ(window[7], 0x21);
}

// A touch where this card shows nothing: the message names the address.
TEST(VideoWindowDeath, PastASmallWindowOrIntoAReadOnlyWindowTheProgramEndsNamingTheAddress) {
  EXPECT_EXIT(
      {
        Build(kLayouts[0], 32);
        platform::VideoWindowBase()[0x7FFF] = 1;  // the window's last byte
        platform::VideoWindowBase()[0x9000] = 1;  // past the page that holds it
      },
      ::testing::ExitedWithCode(pc::kStrayAddressExitCode), "A000:9000.*past the end of this card's window");
  EXPECT_EXIT(
      {
        pc::MachineConfig config;
        config.card.windowAAttributes = 0x03;
        config.card.windowBAttributes = 0x07;
        pc::Configure(config);
        Call(0x10, 0x4F02, 0x0101);
        volatile uint8_t seen = platform::VideoWindowBase()[10];
        (void)seen;
        platform::VideoWindowBase()[10] = 1;
      },
      ::testing::ExitedWithCode(pc::kStrayAddressExitCode), "A000:000A.*window A cannot be written");
  EXPECT_EXIT(*static_cast<volatile uint8_t*>(platform::RealModeAddress(0xF000, 0xFFFE)) = 0,
              ::testing::ExitedWithCode(pc::kStrayAddressExitCode), "F000:FFFE.*nothing there");
}

}  // namespace
