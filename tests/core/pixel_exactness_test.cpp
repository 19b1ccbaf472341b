// PutPixel against a plain transcription of its walk (the bank asked of BankSplit
// and BankStart, the window moved by SelectWriteBank, one store): the same bytes
// anywhere in the card, the same window calls, banks, views and registers left
// behind, for runs of pixels on and off the screen, on every card, with the bank
// tables as the mode set builds them and as a program may have set them by hand,
// and after every pixel among other window calls and banks set by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/graphics.h"
#include "zelmora/core/bank_internal.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

namespace {

void PlainPixel(int16_t x, int16_t y) {
  const int32_t rows = EmulationMode ? 480 : std::min<int32_t>(ScreenHeight, 480);
  if (x < 0 || x >= ScreenWidth || y < 0 || y >= rows) return;
  SelectWriteBank(x, y);
  platform::WriteView()[static_cast<uint16_t>(static_cast<uint32_t>(y) * ScreenWidth + static_cast<uint32_t>(x))] =
      DrawColor;
}

struct Outcome {
  std::vector<uint8_t> memory;
  uint32_t windowCalls;
  uint8_t writeBank, readBank;
  uint16_t ax, bx, dx;
  const uint8_t* writeView;
  const uint8_t* readView;
  bool operator==(const Outcome&) const = default;
};

struct Place {
  int16_t x, y;
};

// How the tables stand while a run of pixels is drawn.
enum class Tables { AsSet, OtherWidth, WidthByHandOnly, EditedByHand };
constexpr Tables kTables[] = {Tables::AsSet, Tables::OtherWidth, Tables::WidthByHandOnly, Tables::EditedByHand};

void ExpectRandomPixelsAsPlain(uint16_t mode, const testsupport::Card& card) {
  std::mt19937 random(23);
  const auto pick = [&](int lo, int hi) { return static_cast<int>(lo + random() % static_cast<uint32_t>(hi - lo + 1)); };
  testsupport::StartGraphics(mode, testsupport::MachineWith(card));
  const uint16_t width = ScreenWidth;
  const std::vector<uint8_t> before(pc::VideoMemory(), pc::VideoMemory() + pc::VideoMemorySize());
  constexpr uint16_t kWidths[] = {1024, 700, 2048, 333, 641};
  for (int i = 0; i < 160; ++i) {
    const Tables tables = kTables[i % 4];
    ScreenWidth = width;
    zelmora::core::BuildBankTables();
    if (tables == Tables::OtherWidth) {
      ScreenWidth = kWidths[pick(0, 4)];
      zelmora::core::BuildBankTables();
    } else if (tables == Tables::WidthByHandOnly) {
      ScreenWidth = kWidths[pick(0, 4)];  // the row table still holds the mode's width
    } else if (tables == Tables::EditedByHand) {
      for (int y = 0; y < 480; ++y) {
        if (y % 40 == 0) BankStart[y] = static_cast<uint8_t>(pick(0, 6));
        else BankStart[y] = BankStart[y - 1];
        BankSplit[y] = y > 0 && pick(0, 15) == 0 ? static_cast<uint16_t>(pick(1, ScreenWidth - 1)) : 0;
      }
      zelmora::core::IndexBankRuns();
    }
    std::vector<Place> places(200);
    for (Place& p : places) {
      // Mostly on the screen, some beside it, a few far off in every direction.
      p = pick(0, 9) == 0 ? Place{static_cast<int16_t>(pick(-32768, 32767)), static_cast<int16_t>(pick(-32768, 32767))}
                          : Place{static_cast<int16_t>(pick(-3, ScreenWidth + 2)), static_cast<int16_t>(pick(-3, 483))};
    }
    const auto startBank = static_cast<uint8_t>(pick(0, 7));
    const auto drawn = [&](void (*draw)(int16_t, int16_t)) {
      std::memcpy(pc::VideoMemory(), before.data(), before.size());
      WriteBank = startBank;
      SetWriteWindow();
      ReadBank = static_cast<uint8_t>(startBank + 1);
      DrawColor = static_cast<uint8_t>(i + 1);
      pc::ResetCallCounts();
      for (const Place& p : places) {
        draw(p.x, p.y);
        ++DrawColor;
      }
      return Outcome{std::vector<uint8_t>(pc::VideoMemory(), pc::VideoMemory() + pc::VideoMemorySize()),
                     pc::CallCount(0x10, 0x4F05),
                     WriteBank,
                     ReadBank,
                     VesaRegs.ax,
                     VesaRegs.bx,
                     VesaRegs.dx,
                     platform::WriteView(),
                     platform::ReadView()};
    };
    const Outcome expected = drawn(PlainPixel);
    const Outcome actual = drawn(PutPixel);
    EXPECT_TRUE(actual == expected) << "mode " << std::hex << mode << std::dec << " case " << i << " at width "
                                    << ScreenWidth << " from bank " << int{startBank} << ", tables "
                                    << static_cast<int>(tables) << "; calls " << actual.windowCalls << " against "
                                    << expected.windowCalls;
  }
  ScreenWidth = width;
  zelmora::core::BuildBankTables();
}

// What a program may do between two pixels to the registers, the windows and the
// banks, behind the pixels' back.
// WindowAMovedAside moves it with a register block of its own, VesaRegs untouched.
enum class Between {
  Nothing,
  Registers,
  WriteBankByHand,
  ReadBankByHand,
  WindowAMoved,
  WindowAMovedAside,
  ReadWindowSet,
  PositionAsked
};

// Everything a pixel leaves behind but the bytes, as it stands after one call.
struct Left {
  uint32_t windowCalls;
  uint8_t writeBank, readBank;
  uint16_t ax, bx, cx, dx, positionA, positionB;
  const uint8_t* writeView;
  const uint8_t* readView;
  bool operator==(const Left&) const = default;
};

// `pastMemory` 1 parks window A, now and then, at the first position past the card's
// memory, where the write view swallows the bytes and the read view gives FFh.
void ExpectPixelsAmongOtherCallsAsPlain(const testsupport::Card& card, int pastMemory = 0) {
  std::mt19937 random(29);
  const auto pick = [&](int lo, int hi) { return static_cast<int>(lo + random() % static_cast<uint32_t>(hi - lo + 1)); };
  testsupport::StartGraphics(0x101, testsupport::MachineWith(card));
  const std::vector<uint8_t> before(pc::VideoMemory(), pc::VideoMemory() + pc::VideoMemorySize());
  // Positions up to the last of the card's memory, whose view reaches past it.
  const int lastPosition = static_cast<int>(pc::VideoMemorySize() / (card.granularityKB * 1024u)) - 1;
  struct Step {
    Place place;
    Between between;
    uint16_t value;
  };
  std::vector<Step> steps(4000);
  for (Step& step : steps) {
    step.place = {static_cast<int16_t>(pick(-2, ScreenWidth + 1)), static_cast<int16_t>(pick(-2, 481))};
    step.between = pick(0, 3) != 0 ? Between::Nothing : static_cast<Between>(pick(1, 7));
    const bool moved = step.between == Between::WindowAMoved || step.between == Between::WindowAMovedAside;
    step.value = static_cast<uint16_t>(moved && pick(0, 3) == 0 ? lastPosition + pastMemory : pick(0, 7));
  }
  const auto drawn = [&](void (*draw)(int16_t, int16_t)) {
    std::memcpy(pc::VideoMemory(), before.data(), before.size());
    WriteBank = 0;
    SetWriteWindow();
    ReadBank = 0;
    SetReadWindow();
    DrawColor = 1;
    pc::ResetCallCounts();
    std::vector<Left> left;
    for (const Step& step : steps) {
      switch (step.between) {
        case Between::Nothing: break;
        case Between::Registers: {
          uint16_t& reg = step.value % 3 == 0 ? VesaRegs.ax : step.value % 3 == 1 ? VesaRegs.bx : VesaRegs.dx;
          reg = static_cast<uint16_t>(reg ^ 1u << step.value);
          break;
        }
        case Between::WriteBankByHand: WriteBank = static_cast<uint8_t>(step.value); break;
        case Between::ReadBankByHand: ReadBank = static_cast<uint8_t>(step.value); break;
        case Between::WindowAMoved:
          VesaRegs.ax = 0x4F05;
          VesaRegs.bx = 0;
          VesaRegs.dx = step.value;
          platform::Interrupt(0x10, VesaRegs);
          break;
        case Between::WindowAMovedAside: {
          RegisterBlock regs{};
          regs.ax = 0x4F05;
          regs.dx = step.value;
          platform::Interrupt(0x10, regs);
          break;
        }
        case Between::ReadWindowSet:
          ReadBank = static_cast<uint8_t>(step.value);
          SetReadWindow();
          break;
        case Between::PositionAsked:
          VesaRegs.ax = 0x4F05;
          VesaRegs.bx = 0x0100 | WindowB;
          platform::Interrupt(0x10, VesaRegs);
          break;
      }
      draw(step.place.x, step.place.y);
      ++DrawColor;
      const auto& windows = platform::detail::windows;
      left.push_back({pc::CallCount(0x10, 0x4F05), WriteBank, ReadBank, VesaRegs.ax, VesaRegs.bx, VesaRegs.cx,
                      VesaRegs.dx, windows.position[0], windows.position[1], platform::WriteView(),
                      platform::ReadView()});
    }
    return std::pair{left, std::vector<uint8_t>(pc::VideoMemory(), pc::VideoMemory() + pc::VideoMemorySize())};
  };
  const auto [expectedLeft, expectedBytes] = drawn(PlainPixel);
  const auto [actualLeft, actualBytes] = drawn(PutPixel);
  const auto differs = std::mismatch(actualLeft.begin(), actualLeft.end(), expectedLeft.begin()).first;
  EXPECT_TRUE(differs == actualLeft.end()) << "first different after step " << differs - actualLeft.begin();
  EXPECT_TRUE(actualBytes == expectedBytes);
}

class PixelExactness : public ::testing::TestWithParam<testsupport::Card> {};

TEST_P(PixelExactness, PixelsAmongOtherWindowCallsAndBanksSetByHandLeaveAllAsThePlainWalk) {
  ExpectPixelsAmongOtherCallsAsPlain(GetParam());
}

// Pixels in the bank the library last chose, with the window parked past memory by
// the program's own call, leave both views where that call put them.
TEST_P(PixelExactness, PixelsWithWindowAParkedPastTheMemoryLeaveItsViewsAsThePlainWalk) {
  ExpectPixelsAmongOtherCallsAsPlain(GetParam(), 1);
}

TEST_P(PixelExactness, PixelsOf480RowsStoreAndMoveTheWindowAsThePlainWalk) {
  ExpectRandomPixelsAsPlain(0x101, GetParam());
}

TEST_P(PixelExactness, PixelsOf400RowsStoreAndMoveTheWindowAsThePlainWalk) {
  ExpectRandomPixelsAsPlain(0x100, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cards, PixelExactness, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

}  // namespace
