// Test helpers: the bank layouts tests run over, graphics started on a chosen
// emulated card without the key waits, and the screen filled and read back
// straight in the card's memory.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace testsupport {

// A bank layout the banked routines must cope with: the window granularity and
// the attributes of window B (0x07: a second window, used for reading).
struct Card {
  const char* name;
  uint16_t granularityKB;
  uint8_t windowBAttributes;
};
void PrintTo(const Card& card, std::ostream* os);

// 64 KB and 4 KB granularity, each with one window and with a read window B.
inline constexpr Card kCards[] = {{"64K", 64, 0x00}, {"4K", 4, 0x00}, {"64KWindowB", 64, 0x07}, {"4KWindowB", 4, 0x07}};

// The default machine with this card's granularity and window B.
pc::MachineConfig MachineWith(const Card& card);

// The test name of a suite instantiated over kCards: the card's name.
std::string CardName(const ::testing::TestParamInfo<Card>& info);

// Configures the emulated PC with `machine`, clears DiagnosticMode (no key wait,
// no heap check) and starts graphics in `mode`.
void StartGraphics(uint16_t mode, const pc::MachineConfig& machine = {});

// Both windows back on bank 0, where the mode set programs them before the mouse
// start draws and takes off its cursor on the bank under it.
void WindowsAtBankZero();

// The screen of the mode set last: ScreenWidth bytes a row, and the rows the card
// shows (ScreenHeight, or 480 when mode 0x100 is shown on mode 0x101).
int ShownWidth();
int ShownRows();

// The byte of pixel (x, y) in the card's memory: linear offset y * width + x.
uint8_t VideoPixel(int x, int y, int width);
uint8_t VideoPixel(int x, int y);  // on the screen shown

// Every byte of the screen shown set to colour, straight in the card.
void FillScreen(uint8_t colour);

// A busy scene: every pixel differs from its neighbours and none is 0, so a
// byte out of place shows. BusyPixel is its colour at (x, y).
uint8_t BusyPixel(int x, int y);
// The whole 640x480 screen set to the busy scene, straight in the card; returns it.
std::vector<uint8_t> FillBusy();

// The card's bytes of the rectangle (x, y, w, h) of the screen shown, row after row.
std::vector<uint8_t> ScreenRect(int x, int y, int w, int h);

using PixelSet = std::set<std::pair<int, int>>;

// Every (x, y) of a width x height screen whose byte in the card's memory is not 0.
PixelSet LitPixels(int width, int height);
PixelSet LitPixels();  // of the screen shown

// The screen and the window calls (times 256, plus the bank left) after `draw`
// from a clear screen with the write window on `bank`: what a walk and its plain
// transcription are compared by.
template <typename Draw>
std::pair<std::vector<uint8_t>, uint32_t> DrawnFromBank(uint8_t bank, Draw draw) {
  FillScreen(0);
  WriteBank = bank;
  SetWriteWindow();
  pc::ResetCallCounts();
  draw();
  return {ScreenRect(0, 0, 640, 480), pc::CallCount(0x10, 0x4F05) * 256 + WriteBank};
}

// Both windows on `bank` and the call counts reset: where a compared draw starts.
void BothWindowsOn(uint8_t bank);

// The card's memory, the window calls and both banks after a draw: what a walk and
// its plain transcription over the same memory are compared by.
struct MemoryOutcome {
  std::vector<uint8_t> memory;
  uint32_t windowCalls = 0;
  uint8_t writeBank = 0, readBank = 0;
};

// Runs `draw` over the card's memory `start` with both windows on `bank`; `out` keeps
// its buffer from draw to draw (a fresh megabyte each time costs the sanitizer build
// more than the draws).
void DrawOverMemory(const std::vector<uint8_t>& start, uint8_t bank, const std::function<void()>& draw,
                    MemoryOutcome& out);
// The walk's outcome matches the plain one's: window calls, both banks and every byte.
void ExpectSameOutcome(const MemoryOutcome& routine, const MemoryOutcome& plain, const ::testing::Message& where);

}  // namespace testsupport
