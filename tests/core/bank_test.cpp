// Banked access: the bank tables, the window programming rules, spans across a
// bank boundary and ClearScreen, on the card variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::Card;
using testsupport::CardName;
using testsupport::kCards;
using testsupport::MachineWith;
using testsupport::StartGraphics;

// VESA BIOS function 05h, display window control, as it stands in AX on interrupt 10h. Counting
// these calls is how the tests below notice a needless bank switch.
constexpr uint16_t kWindowCall = 0x4F05;

class OnEveryCard : public ::testing::TestWithParam<Card> {
 protected:
  // The tests count window calls and compare bank values, so they have to begin from a known
  // window position.
  void SetUp() override {
    StartGraphics(0x101, MachineWith(GetParam()));
    testsupport::WindowsAtBankZero();
  }
  // Window positions per 64K bank. Positions count in units of the granularity, so with 4K units
  // bank 2 is at position 2 * 16 = 32, while with 64K units it is at 2. The granularity must
  // divide 64, or the quotient would be cut.
  uint8_t Step() const { return static_cast<uint8_t>(64 / GetParam().granularityKB); }
  // The values run from 1 to 255 and start over, so bytes 256 apart differ (index 0 holds 1, index
  // 256 holds 2) and a copy displaced by 256 shows up. Without a 0 in it, the tests can count
  // written bytes against a cleared screen.
  std::vector<uint8_t> src_ = [] {
    std::vector<uint8_t> bytes(640);
    for (int i = 0; i < 640; ++i) bytes[i] = static_cast<uint8_t>(i % 255 + 1);  // never 0
    return bytes;
  }();
};

INSTANTIATE_TEST_SUITE_P(Cards, OnEveryCard, ::testing::ValuesIn(kCards), CardName);

// Row 102 starts at 102 * 640 = 65280, which is 256 bytes short of 64K: its split is 256 and
// BankStart names the bank of the part to the right. Row 103 starts at 65920, wholly in bank 1, so
// its split is 0.
TEST_P(OnEveryCard, BankTablesFollowTheWorkedExample) {
  struct Row { int y; uint16_t split; uint8_t bank; };
  for (auto [y, split, bank] : {Row{0, 0, 0}, Row{101, 0, 0}, Row{102, 256, 1}, Row{103, 0, 1}, Row{203, 0, 1},
                                Row{204, 512, 2}, Row{307, 128, 3}, Row{409, 384, 4}, Row{479, 0, 4}}) {
    EXPECT_EQ(BankSplit[y], split) << y;
    EXPECT_EQ(BankStart[y], bank * Step()) << y;
  }
}

// The address rule, checked for every row at both ends of each part: window
// position times granularity plus window offset is the pixel's linear address.
TEST_P(OnEveryCard, EveryRowsBanksAddressItsPixels) {
  const uint32_t unit = GetParam().granularityKB * 1024u;
  for (int y = 0; y < 480; ++y) {
    const uint16_t split = BankSplit[y];
    for (int x : {0, 639, split - 1, int{split}}) {
      // A row without a split gives -1 and 0 as its last two values of x; -1 is no pixel and is
      // skipped, leaving the two ends of the row.
      if (split == 0 && x != 0 && x != 639) continue;
      const bool left = split != 0 && x < split;
      // The left part of a split row lies in the bank of the row above. Row 0 has no split, so y -
      // 1 does not fall below 0.
      const uint32_t bankBase = (left ? BankStart[y - 1] : BankStart[y]) * unit;
      // The cast keeps the offset inside the 64K window: pixel (256, 102) is at 65536 and gives
      // offset 0, with the bank base supplying the other 65536.
      const uint32_t offset = static_cast<uint16_t>(y * 640 + x);
      EXPECT_EQ(bankBase + offset, static_cast<uint32_t>(y * 640 + x)) << x << "," << y;
    }
  }
}

TEST_P(OnEveryCard, PixelsBesideTheFirstBankBoundaryLandInTheirBanks) {
  struct Case { int16_t x, y; uint32_t videoOffset; uint8_t bank; };
  for (auto [x, y, offset, bank] : {Case{255, 102, 65535, 0}, Case{256, 102, 65536, 1}}) {
    DrawColor = static_cast<uint8_t>(9 + bank);
    PutPixel(x, y);
    EXPECT_EQ(pc::VideoMemory()[offset], DrawColor) << x << "," << y;
    EXPECT_EQ(WriteBank, bank * Step());
    EXPECT_EQ(GetPixel(x, y), DrawColor);
    EXPECT_EQ(ReadBank, bank * Step());
  }
}

TEST_P(OnEveryCard, PixelsAllOverTheScreenLandAtTheirLinearAddress) {
  // Starts as a copy of the screen and then takes the same pixels, so the comparison below also
  // finds a pixel that landed at a wrong address.
  std::vector<uint8_t> expected(pc::VideoMemory(), pc::VideoMemory() + 640 * 480);
  for (int y = 0; y < 480; y += 3) {
    for (int x : {0, 1, 127, 255, 256, 383, 384, 511, 512, 638, 639}) {
      DrawColor = static_cast<uint8_t>((x + y) % 250 + 1);
      PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
      expected[y * 640 + x] = DrawColor;
    }
  }
  EXPECT_EQ(std::memcmp(pc::VideoMemory(), expected.data(), expected.size()), 0);
  for (int y = 479; y >= 0; y -= 7) {
    for (int x : {0, 255, 256, 511, 512, 639}) {
      EXPECT_EQ(GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y)), expected[y * 640 + x]) << x << "," << y;
    }
  }
}

TEST_P(OnEveryCard, ASpanAcrossTheBoundaryKeepsItsBytesInOrder) {
  pc::ResetCallCounts();
  // x runs from 200 to 299, so 56 bytes end bank 0 and the other 44 begin bank 1.
  PutSpan(200, 102, src_.data(), 100);
  EXPECT_EQ(std::memcmp(pc::VideoMemory() + 102 * 640 + 200, src_.data(), 100), 0);
  EXPECT_EQ(pc::VideoMemory()[102 * 640 + 199], 0);
  EXPECT_EQ(pc::VideoMemory()[102 * 640 + 300], 0);
  EXPECT_EQ(WriteBank, Step());
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), 1u);  // bank 0 was already set

  uint8_t back[102] = {};
  GetSpan(back + 1, 200, 102, 100);
  EXPECT_EQ(std::memcmp(back + 1, src_.data(), 100), 0);
  EXPECT_EQ(back[0], 0);
  EXPECT_EQ(back[101], 0);
  EXPECT_EQ(ReadBank, Step());
}

// The spans of one crossing row (row 102, split at x = 256) by where they lie.
TEST_P(OnEveryCard, SpansOnACrossingRowUseTheBankOfEachPart) {
  struct Case { const char* name; int16_t x; uint16_t len; uint8_t bankAfter; };
  const Case cases[] = {
      {"left of the crossing", 10, 100, 0},
      {"ending on the crossing", 250, 6, 1},  // all bytes left, the window left on the right bank
      {"right of the crossing", 300, 100, 1},
      {"across", 0, 640, 1},
      {"one byte left", 255, 1, 0},
      {"one byte right", 256, 1, 1},
  };
  for (const Case& c : cases) {
    testsupport::FillScreen(0);
    // Bank 2 holds no part of row 102, so the bank found afterwards must have been set by PutSpan
    // itself.
    WriteBank = 2 * Step();
    SetWriteWindow();
    PutSpan(c.x, 102, src_.data(), c.len);
    const uint8_t* row = pc::VideoMemory() + 102 * 640;
    EXPECT_EQ(std::memcmp(row + c.x, src_.data(), c.len), 0) << c.name;
    // The source has no 0 byte, so the number of zeros left over proves that exactly len bytes of
    // the screen changed.
    EXPECT_EQ(std::count(pc::VideoMemory(), pc::VideoMemory() + 640 * 480, 0), 640 * 480 - c.len) << c.name;
    EXPECT_EQ(WriteBank, c.bankAfter * Step()) << c.name;
  }
}

TEST_P(OnEveryCard, TheWindowIsProgrammedOnlyWhenTheBankChangesExceptOnCrossingRows) {
  PutPixel(0, 0);
  pc::ResetCallCounts();
  PutPixel(10, 10);
  PutPixel(600, 101);
  SelectWriteBank(5, 50);
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), 0u);
  PutPixel(600, 103);  // bank 1
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), 1u);
  PutPixel(300, 102);  // crossing row: programmed although bank 1 is set
  PutPixel(301, 102);
  SelectWriteBank(400, 102);
  // One call for row 103 and one for each of the three accesses to row 102.
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), 4u);
  EXPECT_EQ(WriteBank, Step());
}

TEST_P(OnEveryCard, WithOneWindowReadAndWriteBankMoveTogether) {
  // Such a card reads through window B and writes through window A, so the two banks can stand
  // apart. With one window, setting either position has to update the other variable as well, or
  // it would name a bank that is no longer mapped.
  const bool windowB = GetParam().windowBAttributes == 0x07;
  WriteBank = 3 * Step();
  SetWriteWindow();
  EXPECT_EQ(ReadBank, windowB ? 0 : 3 * Step());
  ReadBank = 2 * Step();
  SetReadWindow();
  EXPECT_EQ(WriteBank, windowB ? 3 * Step() : 2 * Step());
  EXPECT_EQ(ReadBank, 2 * Step());
}

// Copying rows of bank 0 to rows of bank 2 through one window switches it twice per
// row (bank 0 is set at the start, so the first read needs no call); with window B
// only the write window moves, once.
TEST_P(OnEveryCard, CopyingBetweenBanksNeedsNoWindowChangePerRowWithWindowB) {
  for (int y = 10; y < 20; ++y) std::memcpy(pc::VideoMemory() + y * 640, src_.data(), 640);
  pc::ResetCallCounts();
  uint8_t row[640];
  for (int i = 0; i < 10; ++i) {
    GetSpan(row, 0, static_cast<int16_t>(10 + i), 640);
    PutSpan(0, static_cast<int16_t>(210 + i), row, 640);
  }
  const bool windowB = GetParam().windowBAttributes == 0x07;
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), windowB ? 1u : 19u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(std::memcmp(pc::VideoMemory() + (210 + i) * 640, src_.data(), 640), 0) << i;
  }
}

TEST_P(OnEveryCard, LinesFillTheirPixelsAcrossBanks) {
  struct Case { bool vertical; int16_t x, y, len; };
  // The first two columns pass row 102 on either side of its split at x = 256: at x = 300 the row
  // is already in bank 1, at x = 100 the change comes one row later. Row 204 is split at 512,
  // inside the line from 200 to 599; row 479 has no split.
  const Case cases[] = {{true, 300, 90, 30}, {true, 100, 95, 20}, {true, 639, 0, 480},
                        {false, 0, 102, 640}, {false, 200, 204, 400}, {false, 0, 479, 640}};
  for (const Case& c : cases) {
    testsupport::FillScreen(0);
    DrawColor = 77;
    if (c.vertical) {
      VLine(c.x, c.y, c.len);
    } else {
      HLine(c.x, c.y, c.len);
    }
    testsupport::PixelSet expected;
    for (int i = 0; i < c.len; ++i) expected.insert(c.vertical ? std::pair{int{c.x}, c.y + i} : std::pair{c.x + i, int{c.y}});
    EXPECT_EQ(testsupport::LitPixels(), expected) << c.vertical << " " << c.x << "," << c.y;
  }
}

TEST_P(OnEveryCard, ClearScreenFillsFiveBanksWithOneWindowCallEach) {
  // The screen's 307200 bytes are four full banks and 45056 bytes of a fifth. The AAh pattern
  // behind them shows whether the last bank was filled past the picture.
  std::memset(pc::VideoMemory(), 0xAA, pc::VideoMemorySize());
  pc::ResetCallCounts();
  ClearScreen(7);
  const uint8_t* video = pc::VideoMemory();
  EXPECT_TRUE(std::all_of(video, video + 307200, [](uint8_t b) { return b == 7; }));
  EXPECT_TRUE(std::all_of(video + 307200, video + pc::VideoMemorySize(), [](uint8_t b) { return b == 0xAA; }));
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), 5u);
  EXPECT_EQ(WriteBank, 5 * Step());
  EXPECT_EQ(ScreenDirty, 1);
  // WriteBank is one step past the window, so the next pixel programs it again.
  PutPixel(10, 470);
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), 6u);
  EXPECT_EQ(video[470 * 640 + 10], 255);
}

// bytes is the size of the visible screen and windowCalls the banks it takes: 640 * 400 = 256000
// bytes reach into a fourth bank. Mode 13h fits one 64K segment and needs no call.
struct ClearCase {
  const char* name;
  uint16_t mode;
  bool hasMode100;
  uint32_t bytes;
  uint32_t windowCalls;
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }
class ClearScreenSize : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearScreenSize, CoversOnlyTheScreen) {
  pc::MachineConfig machine;
  machine.card.hasMode100 = GetParam().hasMode100;
  StartGraphics(GetParam().mode, machine);
  std::memset(pc::VideoMemory(), 0xAA, pc::VideoMemorySize());
  pc::ResetCallCounts();
  ClearScreen(7);
  const uint8_t* video = pc::VideoMemory();
  const uint32_t bytes = GetParam().bytes;
  EXPECT_TRUE(std::all_of(video, video + bytes, [](uint8_t b) { return b == 7; }));
  EXPECT_EQ(video[bytes], 0xAA);
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), GetParam().windowCalls);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClearScreenSize,
                         ::testing::Values(ClearCase{"Mode101", 0x101, true, 307200, 5},
                                           ClearCase{"Mode100", 0x100, true, 256000, 4},
                                           ClearCase{"Mode100Emulated", 0x100, false, 256000, 4},
                                           ClearCase{"Mode13", 0x13, true, 64000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BankedAccess, HLineOfNoPixelsDrawsNothingButMarksTheScreen) {
  StartGraphics(0x101);
  ScreenDirty = 0;
  HLine(0, 50, 0);
  EXPECT_TRUE(testsupport::LitPixels().empty());
  EXPECT_EQ(ScreenDirty, 1);
  ScreenDirty = 0;
  VLine(10, 10, 0);
  EXPECT_TRUE(testsupport::LitPixels().empty());
  EXPECT_EQ(ScreenDirty, 1);
  ScreenDirty = 0;
  PutPixel(1, 1);
  uint8_t byte = 5;
  PutSpan(2, 2, &byte, 1);
  GetSpan(&byte, 2, 2, 1);
  EXPECT_EQ(ScreenDirty, 0);  // the pixel and span routines leave marking to their callers
}

TEST(BankedAccess, Mode13ReachesItsPixelsWithoutAnyBiosCall) {
  StartGraphics(0x13);
  // 200 rows of 320 bytes are 64000, less than one bank, so no row has a split or a bank other
  // than 0.
  for (int y = 0; y < 200; ++y) {
    EXPECT_EQ(BankSplit[y], 0) << y;
    EXPECT_EQ(BankStart[y], 0) << y;
  }
  pc::ResetCallCounts();
  const uint8_t bytes[4] = {1, 2, 3, 4};
  uint8_t back[4] = {};
  PutPixel(319, 199);
  PutSpan(100, 150, bytes, 4);
  GetSpan(back, 100, 150, 4);
  HLine(0, 10, 320);
  VLine(5, 0, 200);
  Circle(160, 100, 50);
  EXPECT_EQ(GetPixel(319, 199), 255);
  EXPECT_EQ(testsupport::VideoPixel(319, 199, 320), 255);
  EXPECT_EQ(testsupport::VideoPixel(101, 150, 320), 2);
  EXPECT_EQ(testsupport::VideoPixel(319, 10, 320), 255);
  EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
  EXPECT_EQ(pc::CallCount(0x10, kWindowCall), 0u);
}

}  // namespace
