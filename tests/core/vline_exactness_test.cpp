// VLine against a plain transcription of its row-by-row walk (the bank of each row
// asked of BankStart, one store a row): the same bytes anywhere in the card, the
// same window calls, banks and registers left behind, for columns on, beside and
// off the screen, lines that start or end off it, and bank tables as the mode set
// builds them and as a program may have edited them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

namespace {

void RowByRow(int16_t x, int16_t y, int16_t len) {
  const int32_t rows = EmulationMode ? 480 : std::min<int32_t>(ScreenHeight, 480);
  if (x >= 0 && x < ScreenWidth) {
    if (y >= 0 && y < rows) SelectWriteBank(x, y);
    const int32_t end = std::min<int32_t>(int32_t{y} + len, rows);
    int32_t row = std::max<int32_t>(y, 0);
    while (row < end) {
      if (BankStart[row] != WriteBank) SelectWriteBank(x, static_cast<int16_t>(row));
      const uint8_t bank = WriteBank;
      uint8_t* view = platform::WriteView();
      uint16_t offset = static_cast<uint16_t>(static_cast<uint32_t>(row) * ScreenWidth + static_cast<uint32_t>(x));
      do {
        view[offset] = DrawColor;
        offset = static_cast<uint16_t>(offset + ScreenWidth);
      } while (++row < end && BankStart[row] == bank);
    }
  }
  ScreenDirty = 1;
}

struct Outcome {
  std::vector<uint8_t> memory;
  uint32_t windowCalls;
  uint8_t writeBank, readBank, screenDirty;
  uint16_t ax, bx, dx;
  bool operator==(const Outcome&) const = default;
};

struct Line {
  int16_t x, y, len;
};

// Random lines in `mode` on `card`, each drawn by both from the same card, banks and registers.
void ExpectRandomLinesAsRowByRow(uint16_t mode, const testsupport::Card& card) {
  std::mt19937 random(11);
  const auto pick = [&](int lo, int hi) { return static_cast<int>(lo + random() % static_cast<uint32_t>(hi - lo + 1)); };
  testsupport::StartGraphics(mode, testsupport::MachineWith(card));
  uint8_t tables[480];
  std::memcpy(tables, BankStart, sizeof tables);
  const std::vector<uint8_t> before(pc::VideoMemory(), pc::VideoMemory() + pc::VideoMemorySize());
  const int16_t columns[] = {0, 255, 256, 639};
  for (int i = 0; i < 400; ++i) {
    std::memcpy(BankStart, tables, sizeof tables);
    const int edit = i / 4 % 4;
    if (edit == 1) {
      // A few rows edited by hand: runs of one bank end anywhere, at any of the eight rows read at once.
      for (int n = pick(1, 4); n > 0; --n) BankStart[pick(0, 479)] = static_cast<uint8_t>(pick(0, 15));
    } else if (edit == 2) {
      std::fill(BankStart, BankStart + 480, static_cast<uint8_t>(pick(0, 3)));  // one bank: offsets wrap in its view
    }
    const Line lines[] = {{static_cast<int16_t>(pick(0, 639)), static_cast<int16_t>(pick(0, 479)),
                           static_cast<int16_t>(pick(0, 480))},
                          {static_cast<int16_t>(pick(-2, 641)), static_cast<int16_t>(pick(-40, 500)),
                           static_cast<int16_t>(pick(-5, 540))},
                          {static_cast<int16_t>(pick(0, 639)), static_cast<int16_t>(pick(-32768, 0)), 32767},
                          // Columns at the ends of a bank's rows, where an offset steps onto 65,536 exactly.
                          {columns[pick(0, 3)], static_cast<int16_t>(pick(0, 479)), static_cast<int16_t>(pick(1, 480))}};
    const Line line = lines[i % 4];
    const uint8_t startBank = static_cast<uint8_t>(pick(0, 5));
    const auto drawn = [&](void (*draw)(int16_t, int16_t, int16_t)) {
      std::memcpy(pc::VideoMemory(), before.data(), before.size());
      WriteBank = startBank;
      SetWriteWindow();
      ReadBank = static_cast<uint8_t>(startBank + 1);
      ScreenDirty = 0;
      DrawColor = static_cast<uint8_t>(i + 1);
      pc::ResetCallCounts();
      draw(line.x, line.y, line.len);
      return Outcome{std::vector<uint8_t>(pc::VideoMemory(), pc::VideoMemory() + pc::VideoMemorySize()),
                     pc::CallCount(0x10, 0x4F05),
                     WriteBank,
                     ReadBank,
                     ScreenDirty,
                     VesaRegs.ax,
                     VesaRegs.bx,
                     VesaRegs.dx};
    };
    const Outcome expected = drawn(RowByRow);
    const Outcome actual = drawn(VLine);
    EXPECT_TRUE(actual == expected) << "mode " << std::hex << mode << std::dec << " case " << i << ": VLine("
                                    << line.x << ", " << line.y << ", " << line.len << ") from bank "
                                    << int{startBank} << ", tables edited " << edit << "; calls "
                                    << actual.windowCalls << " against " << expected.windowCalls;
  }
  std::memcpy(BankStart, tables, sizeof tables);
}

class VLineExactness : public ::testing::TestWithParam<testsupport::Card> {};

TEST_P(VLineExactness, EveryLineOf480RowsStoresAndMovesTheWindowAsItsRowByRowWalk) {
  ExpectRandomLinesAsRowByRow(0x101, GetParam());
}

TEST_P(VLineExactness, EveryLineOf400RowsStoresAndMovesTheWindowAsItsRowByRowWalk) {
  ExpectRandomLinesAsRowByRow(0x100, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cards, VLineExactness, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

}  // namespace
