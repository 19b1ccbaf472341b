// Window calls in random order, with writes through the write view in between,
// against a plain model of the card: after every call both views, the padding
// past installed memory, the registers and the call count are what the model says.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "machine_calls.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace {

using platformcheck::Call;

constexpr uint32_t kView = 65536;

// The card as the model sees it: every view recomputed from both positions after
// every successful set, the padding filled with 0xFF again each time.
struct Model {
  pc::CardConfig card;
  bool vesa = false;
  uint16_t position[2] = {0, 0};

  bool Allows(int window, uint8_t bit) const {
    const uint8_t attributes = window == 0 ? card.windowAAttributes : card.windowBAttributes;
    return (attributes & 1) != 0 && (attributes & bit) != 0;
  }
  // Offset of a view in video memory, or -1 where nothing answers.
  int64_t Offset(int window, uint8_t bit) const {
    if (!vesa) return 0;
    if (!Allows(window, bit)) return -1;
    const uint64_t at = uint64_t{card.granularityKB} * 1024 * position[window];
    return at < card.memoryBytes ? static_cast<int64_t>(at) : -1;
  }
  int64_t WriteOffset() const { return Offset(0, 4); }
  int64_t ReadOffset() const { return Offset(Allows(1, 2) ? 1 : 0, 2); }
};

void ExpectView(const uint8_t* view, int64_t offset, const std::string& what) {
  const uint8_t* memory = pc::VideoMemory();
  if (offset >= 0) {
    EXPECT_EQ(view, memory + offset) << what;
  } else {
    EXPECT_TRUE(view < memory || view >= memory + pc::VideoMemorySize() + kView) << what << ": a view into memory";
  }
}

struct Variant {
  const char* name;
  uint8_t windowA, windowB;
  uint16_t granularityKB;
  uint32_t memoryBytes;
};

// A new machine with the variant's card.
pc::MachineConfig ConfigureCard(const Variant& v) {
  pc::MachineConfig config;
  config.card.windowAAttributes = v.windowA;
  config.card.windowBAttributes = v.windowB;
  config.card.granularityKB = v.granularityKB;
  config.card.memoryBytes = v.memoryBytes;
  pc::Configure(config);
  return config;
}

class WindowMoves : public ::testing::TestWithParam<Variant> {};

TEST_P(WindowMoves, EveryCallLeavesTheViewsPaddingAndRegistersOfAPlainCard) {
  const Variant& v = GetParam();
  const pc::MachineConfig config = ConfigureCard(v);
  Model model{config.card};
  const uint32_t installed = v.memoryBytes;
  const uint16_t lastInside = static_cast<uint16_t>(installed / (v.granularityKB * 1024u));
  std::mt19937 random(7);
  const auto pick = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  std::vector<uint8_t> padding(kView);
  const std::vector<uint8_t> unmapped(kView, 0xFF);
  uint32_t counted = pc::CallCount(0x10, 0x4F05);
  for (int step = 0; step < 4000; ++step) {
    const std::string at = std::string(v.name) + " step " + std::to_string(step);
    const uint32_t kind = pick(100);
    if (kind < 4) {
      // A mode set now and then: VESA 0x101 or 0x100, or BIOS mode 0x13 or 3, after which 4F05h fails.
      const bool vesa = kind >= 2;
      if (vesa) {
        ASSERT_EQ(Call(0x10, 0x4F02, kind == 2 ? 0x8100 : 0x8101).ax, 0x004F) << at;
      } else {
        Call(0x10, kind == 0 ? 0x0093 : 0x0083);
      }
      model.vesa = vesa;
      model.position[0] = model.position[1] = 0;
      counted = pc::CallCount(0x10, 0x4F05);
    } else if (kind == 4) {
      pc::ResetCallCounts();
      ASSERT_EQ(pc::CallCount(0x10, 0x4F05), 0u) << at;
      counted = 0;
    } else if (kind < 40) {
      // Writes through the write view, at its ends too, where it may reach the padding.
      uint8_t* view = platform::WriteView();
      for (int i = 0; i < 4; ++i) view[pick(2) == 0 ? kView - 1 - pick(64) : pick(kView)] = static_cast<uint8_t>(pick(255));
    } else {
      // A window call: mostly a set of A or B, sometimes a read back or a bad window.
      const uint8_t window = static_cast<uint8_t>(pick(10) == 0 ? 2 : pick(2));
      const uint8_t subfunction = static_cast<uint8_t>(pick(10) == 0 ? pick(3) : 0);
      const uint16_t choices[] = {0, 1, 2, 3, static_cast<uint16_t>(lastInside - 1), lastInside,
                                  static_cast<uint16_t>(lastInside + 1), 0xFFFF, static_cast<uint16_t>(pick(64))};
      const uint16_t position = choices[pick(9)];
      std::memcpy(padding.data(), pc::VideoMemory() + installed, kView);
      const RegisterBlock out = Call(0x10, 0x4F05, static_cast<uint16_t>(subfunction << 8 | window), 0, position);
      ASSERT_EQ(pc::CallCount(0x10, 0x4F05), ++counted) << at;
      const bool known = window <= 1 && subfunction <= 1 && model.Allows(window, 1);
      if (!model.vesa || !known) {
        EXPECT_EQ(out.ax, 0x014F) << at;
        EXPECT_EQ(std::memcmp(padding.data(), pc::VideoMemory() + installed, kView), 0) << at << ": padding changed";
      } else if (subfunction == 1) {
        EXPECT_EQ(out.ax, 0x004F) << at;
        EXPECT_EQ(out.dx, model.position[window]) << at;
        EXPECT_EQ(std::memcmp(padding.data(), pc::VideoMemory() + installed, kView), 0) << at << ": padding changed";
      } else {
        EXPECT_EQ(out.ax, 0x004F) << at;
        model.position[window] = position;
        ASSERT_EQ(std::memcmp(unmapped.data(), pc::VideoMemory() + installed, kView), 0) << at << ": padding not 0xFF";
      }
    }
    ExpectView(platform::WriteView(), model.WriteOffset(), at + ": write view");
    ExpectView(platform::ReadView(), model.ReadOffset(), at + ": read view");
    if (model.ReadOffset() < 0) {
      ASSERT_EQ(platform::ReadView()[pick(kView)], 0xFF) << at;
    }
  }
}

constexpr Variant kVariants[] = {
    {"Plain", 0x07, 0x00, 64, 1u << 20},       {"ReadThroughB", 0x07, 0x07, 64, 1u << 20},
    {"SmallUnits", 0x07, 0x03, 4, 512u << 10}, {"BNotReadable", 0x07, 0x05, 16, 1u << 20},
    {"ANotWritable", 0x03, 0x07, 64, 1u << 20}, {"ANotReadable", 0x05, 0x00, 4, 768u << 10},
};

INSTANTIATE_TEST_SUITE_P(Cards, WindowMoves, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

// What a window move did on one card must not carry over to the next one built in
// the same program: each card's moves give that card's views, padding and count.
TEST(WindowMovesAcrossCards, EachNewCardMovesItsWindowsByItsOwnShape) {
  const std::vector<uint8_t> unmapped(kView, 0xFF);
  for (int round = 0; round < 2; ++round) {
    for (const Variant& v : kVariants) {
      const pc::MachineConfig config = ConfigureCard(v);
      Model model{config.card};
      ASSERT_EQ(pc::CallCount(0x10, 0x4F05), 0u) << v.name;
      ASSERT_EQ(Call(0x10, 0x4F02, 0x8101).ax, 0x004F) << v.name;
      model.vesa = true;
      const uint16_t lastInside = static_cast<uint16_t>(v.memoryBytes / (v.granularityKB * 1024u));
      const uint16_t positions[] = {static_cast<uint16_t>(lastInside - 1), 3, lastInside, 1,
                                    static_cast<uint16_t>(lastInside + 1), 0, 15, 16};
      uint32_t moves = 0;
      for (const uint16_t position : positions) {
        const std::string at = std::string(v.name) + " round " + std::to_string(round) + " position " +
                               std::to_string(position);
        EXPECT_EQ(platformcheck::SetWindow(0, position), 0x004F) << at;
        model.position[0] = position;
        EXPECT_EQ(pc::CallCount(0x10, 0x4F05), ++moves) << at;
        ExpectView(platform::WriteView(), model.WriteOffset(), at + ": write view");
        ExpectView(platform::ReadView(), model.ReadOffset(), at + ": read view");
        ASSERT_EQ(std::memcmp(unmapped.data(), pc::VideoMemory() + v.memoryBytes, kView), 0) << at << ": padding";
        platform::WriteView()[kView - 1] = 0x5A;  // reaches the padding where the view does
        EXPECT_EQ(Call(0x10, 0x4F05, 0x0100).dx, position) << at;
        ++moves;
      }
    }
  }
}

}  // namespace
