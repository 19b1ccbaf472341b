// The runs of rows in one bank that the walks store straight into, against a
// plain scan of the bank tables row by row: in every mode on every card, and on
// tables and widths set by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/graphics.h"
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/target.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using zelmora::core::RunInOneBank;

// Row r's first byte in the window, as the 16-bit offsets make it.
uint32_t RowOffset(int32_t r) { return static_cast<uint32_t>(r) * ScreenWidth % 65536; }

// Rows from y on by step, y itself first, while each is on the screen, wholly in
// one bank (y's) and its bytes follow the previous row's in the window.
int32_t PlainRun(int32_t y, int32_t step) {
  const int32_t rows = zelmora::core::VisibleRows();
  const auto whole = [](int32_t r) { return BankSplit[r] == 0 && RowOffset(r) + ScreenWidth <= 65536; };
  if (y < 0 || y >= rows || !whole(y)) return 0;
  int32_t n = 1;
  for (int32_t r = y + step; r >= 0 && r < rows && whole(r) && BankStart[r] == BankStart[y]; r += step, ++n) {
    const int32_t upper = std::min(r, r - step);
    if (RowOffset(upper) + ScreenWidth != RowOffset(upper + 1)) break;
  }
  return n;
}

void ExpectPlainRuns(const char* what) {
  for (int32_t y = -2; y < 482; ++y) {
    for (int32_t step : {1, -1}) {
      ASSERT_EQ(RunInOneBank(y, step), PlainRun(y, step)) << what << ": row " << y << ", step " << step;
    }
  }
}

// Each row's place in the window as the span's short path reads it: the row's
// first byte's offset, and the bank only for a row on which no span crosses or wraps.
void ExpectPlainPlaces(const char* what) {
  ASSERT_EQ(zelmora::core::RowRuns.width, ScreenWidth) << what;
  for (int32_t y = 0; y < 480; ++y) {
    const bool whole = BankSplit[y] == 0 && RowOffset(y) + ScreenWidth <= 65536;
    const uint32_t expected = RowOffset(y) << 16 | (whole ? BankStart[y] : 0x100u);
    ASSERT_EQ(zelmora::core::RowPlace.entry[y], expected) << what << ": row " << y;
  }
}

// A mode on a card; without mode 0x100 on the card, 0x100 is shown on 0x101 with all 480 rows.
struct ModeOnCard {
  uint16_t mode;
  bool hasMode100;
  testsupport::Card card;
};

void PrintTo(const ModeOnCard& m, std::ostream* os) {
  *os << "mode " << std::hex << m.mode << std::dec << (m.hasMode100 ? "" : " emulated") << " on " << m.card.name;
}

class BankRunsOnCards : public ::testing::TestWithParam<ModeOnCard> {};

TEST_P(BankRunsOnCards, AreWhatAPlainScanOfTheTablesFinds) {
  pc::MachineConfig machine = testsupport::MachineWith(GetParam().card);
  machine.card.hasMode100 = GetParam().hasMode100;
  testsupport::StartGraphics(GetParam().mode, machine);
  ExpectPlainRuns("mode set");
}

TEST_P(BankRunsOnCards, PlaceEachRowWhereAPlainDerivationFromTheTablesDoes) {
  pc::MachineConfig machine = testsupport::MachineWith(GetParam().card);
  machine.card.hasMode100 = GetParam().hasMode100;
  testsupport::StartGraphics(GetParam().mode, machine);
  ExpectPlainPlaces("mode set");
}

std::vector<ModeOnCard> ModesOnCards() {
  std::vector<ModeOnCard> all;
  for (const testsupport::Card& card : testsupport::kCards) {
    for (const auto& [mode, has100] : {std::pair{0x101, true}, {0x100, true}, {0x100, false}, {0x13, true}}) {
      all.push_back({static_cast<uint16_t>(mode), has100, card});
    }
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Cards, BankRunsOnCards, ::testing::ValuesIn(ModesOnCards()),
                         [](const ::testing::TestParamInfo<ModeOnCard>& info) {
                           return std::string(info.param.card.name) + "_mode" + std::to_string(info.param.mode) +
                                  (info.param.hasMode100 ? "" : "_emulated");
                         });

// Tables written by hand (then found again, as their writer must ask), and widths
// set by hand without a word, which the runs notice: rows that wrap in the window,
// that end exactly at its end, banks that repeat after another, crossing rows.
void WriteTablesByHand(std::mt19937& random) {
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int y = 0; y < 480;) {
    const int length = pick(1, 120);
    const auto bank = static_cast<uint8_t>(pick(0, 3));
    for (int r = y; r < std::min(480, y + length); ++r) {
      BankStart[r] = bank;
      BankSplit[r] = pick(0, 9) == 0 ? static_cast<uint16_t>(pick(1, 639)) : 0;
    }
    y += length;
  }
}

TEST(BankRuns, FollowTablesAndWidthsSetByHand) {
  testsupport::StartGraphics(0x101);
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    WriteTablesByHand(random);
    ScreenWidth = 640;
    zelmora::core::IndexBankRuns();
    ExpectPlainRuns("tables by hand");
    for (const uint16_t width : {1000, 1024, 512, 333, 65535, 0}) {
      ScreenWidth = width;
      ExpectPlainRuns("width by hand");
    }
  }
}

// Tables and widths by hand under the spans: each HLine and PutSpan stores what
// the row walk stores, with the same window calls, whether its row's place was
// found for the tables and width now or for others before them.
TEST(RowPlaces, FollowTablesAndWidthsSetByHand) {
  testsupport::StartGraphics(0x101);
  std::mt19937 random(5);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::vector<uint8_t> src(1100);  // more than any row
  for (uint8_t& b : src) b = static_cast<uint8_t>(random());
  for (int round = 0; round < 8; ++round) {
    WriteTablesByHand(random);
    ScreenWidth = 640;
    zelmora::core::IndexBankRuns();
    ExpectPlainPlaces("tables by hand");
    for (const uint16_t width : {640, 1024, 512, 333, 100}) {
      ScreenWidth = width;  // unannounced: the spans must notice
      for (int i = 0; i < 40; ++i) {
        const auto x = static_cast<int16_t>(pick(-3, width + 2));
        const auto y = static_cast<int16_t>(pick(-2, 481));
        const auto len = static_cast<int16_t>(pick(-2, width + 4));
        const auto bank = static_cast<uint8_t>(pick(0, 4));
        const bool copy = i % 2 == 1;
        const auto drawn = [&](bool plain) {
          std::fill_n(pc::VideoMemory(), pc::VideoMemorySize(), uint8_t{0});
          WriteBank = bank;
          SetWriteWindow();
          DrawColor = static_cast<uint8_t>(i + 1);
          pc::ResetCallCounts();
          if (plain && copy) zelmora::core::ScreenRow(y).Copy(x, src.data(), static_cast<uint16_t>(len), zelmora::core::Empty::Kept);
          else if (plain) zelmora::core::ScreenRow(y).Fill(x, len, DrawColor);
          else if (copy) PutSpan(x, y, src.data(), static_cast<uint16_t>(len));
          else HLine(x, y, len);
          return std::pair{std::vector<uint8_t>(pc::VideoMemory(), pc::VideoMemory() + pc::VideoMemorySize()),
                           std::pair{pc::CallCount(0x10, 0x4F05), WriteBank}};
        };
        const auto expected = drawn(true);
        ASSERT_TRUE(drawn(false) == expected) << (copy ? "PutSpan(" : "HLine(") << x << ", " << y << ", " << len
                                              << ") width " << width << " from bank " << int{bank} << ", round " << round;
      }
    }
  }
}

}  // namespace
