/*
 * Tests use these helpers to start an emulated card, put its memory in a known state, draw and
 * read the result back. Filling and reading go straight to video memory and leave the bank windows
 * alone. For comparisons, DrawOverMemory restores the same memory and banks before each draw, so
 * two outcomes differ only through what was drawn.
 */
#include "support/graphics.h"

#include <cstring>

#include "zelmora/core/bank_internal.h"
#include "zelmora/zelmora.h"

namespace testsupport {

// GoogleTest finds this by argument-dependent lookup; without it a failing parameter would print
// as raw bytes.
void PrintTo(const Card& card, std::ostream* os) { *os << card.name; }

pc::MachineConfig MachineWith(const Card& card) {
  pc::MachineConfig machine;
  machine.card.granularityKB = card.granularityKB;
  machine.card.windowBAttributes = card.windowBAttributes;
  return machine;
}

// GoogleTest allows only letters, digits and underscores in these names, so a new card's name must
// keep to them.
std::string CardName(const ::testing::TestParamInfo<Card>& info) { return info.param.name; }

void StartGraphics(uint16_t mode, const pc::MachineConfig& machine) {
  pc::Configure(machine);
  DiagnosticMode = 0;
  SetVideoMode(mode);
}

void WindowsAtBankZero() {
  WriteBank = 0;
  SetWriteWindow();
  ReadBank = 0;
  SetReadWindow();
}

int ShownWidth() { return ScreenWidth; }

int ShownRows() { return zelmora::core::VisibleRows(); }

uint8_t VideoPixel(int x, int y, int width) {
  return pc::VideoMemory()[static_cast<std::size_t>(y) * width + x];
}

uint8_t VideoPixel(int x, int y) { return VideoPixel(x, y, ShownWidth()); }

void FillScreen(uint8_t colour) {
  std::memset(pc::VideoMemory(), colour, static_cast<std::size_t>(ShownWidth()) * ShownRows());
}

// The result runs from 1 to 251. A step right adds 7 and a step down 13, neither a multiple of
// 251, so neighbours differ even at the wrap: x = 35 gives 246 and x = 36 gives 2 on row 0.
uint8_t BusyPixel(int x, int y) { return static_cast<uint8_t>((x * 7 + y * 13) % 251 + 1); }

std::vector<uint8_t> FillBusy() {
  // The size is fixed rather than taken from the mode, so this needs a screen of 640 bytes a row.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pc::VideoMemory()[y * 640 + x] = BusyPixel(x, y);
  return {pc::VideoMemory(), pc::VideoMemory() + 640 * 480};
}

std::vector<uint8_t> ScreenRect(int x, int y, int w, int h) {
  std::vector<uint8_t> out;
  // Nothing is clipped: the rectangle must lie on the screen.
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) out.push_back(VideoPixel(x + c, y + r));
  return out;
}

PixelSet LitPixels() { return LitPixels(ShownWidth(), ShownRows()); }

PixelSet LitPixels(int width, int height) {
  PixelSet lit;
  const uint8_t* video = pc::VideoMemory();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (video[static_cast<std::size_t>(y) * width + x] != 0) lit.insert({x, y});
    }
  }
  return lit;
}

void BothWindowsOn(uint8_t bank) {
  WriteBank = bank;
  SetWriteWindow();
  ReadBank = bank;
  SetReadWindow();
  // The reset comes last so that the window calls made just above are not counted as the draw's
  // own.
  pc::ResetCallCounts();
}

void DrawOverMemory(const std::vector<uint8_t>& start, uint8_t bank, const std::function<void()>& draw,
                    MemoryOutcome& out) {
  std::memcpy(pc::VideoMemory(), start.data(), start.size());
  BothWindowsOn(bank);
  draw();
  const uint8_t* memory = pc::VideoMemory();
  out.memory.assign(memory, memory + start.size());
  // Interrupt 0x10 with 0x4F05 is the VESA window call, so this counts the draw's bank switches.
  out.windowCalls = pc::CallCount(0x10, 0x4F05);
  out.writeBank = WriteBank;
  out.readBank = ReadBank;
}

void ExpectSameOutcome(const MemoryOutcome& routine, const MemoryOutcome& plain, const ::testing::Message& where) {
  EXPECT_EQ(routine.windowCalls, plain.windowCalls) << where;
  EXPECT_EQ(routine.writeBank, plain.writeBank) << where;
  EXPECT_EQ(routine.readBank, plain.readBank) << where;
  EXPECT_TRUE(routine.memory == plain.memory) << where;
}

}  // namespace testsupport
