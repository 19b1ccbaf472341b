// The program the window test runs: every colour of the palette in a grid, a
// marker that Right moves, characters printed where they are typed, P turning
// the palette (a DAC change), S a 5 ms beep, the mouse drawn as a small square,
// Esc to end.
// Argument: the mode in hex (101 by default).
#include <cstdlib>

#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

namespace {

constexpr uint16_t kRight = 256 + 77;
constexpr uint16_t kEsc = 27;

struct Mouse {
  uint16_t buttons, x, y;
};

Mouse ReadMouse() {
  RegisterBlock regs{};
  regs.ax = 3;
  platform::Interrupt(0x33, regs);
  return {regs.bx, regs.cx, regs.dx};
}

void DrawGrid() {
  const int16_t cellW = static_cast<int16_t>(ScreenWidth / 16);
  const int16_t cellH = static_cast<int16_t>((ScreenHeight - 40) / 16);
  for (int i = 0; i < 256; ++i) {
    DrawColor = static_cast<uint8_t>(i);
    Bar(static_cast<int16_t>(i % 16 * cellW), static_cast<int16_t>(i / 16 * cellH), cellW, cellH);
  }
  DrawColor = 15;
  PrintXY(4, static_cast<int16_t>(ScreenHeight - 36), "WINDOW TEST %ux%u", ScreenWidth, ScreenHeight);
}

}  // namespace

int main(int argc, char** argv) {
  const uint16_t mode = static_cast<uint16_t>(argc > 1 ? std::strtol(argv[1], nullptr, 16) : 0x101);
  SetVideoMode(mode);
  RegisterBlock reset{};
  platform::Interrupt(0x33, reset);
  DrawGrid();
  Mouse last = ReadMouse();
  int16_t marker = 0;
  int16_t column = 4;
  const auto textRow = static_cast<int16_t>(ScreenHeight - 18);
  for (;;) {
    const Mouse mouse = ReadMouse();
    if (mouse.x != last.x || mouse.y != last.y || mouse.buttons != last.buttons) {
      DrawColor = static_cast<uint8_t>(mouse.buttons & 1 ? 12 : 10);
      Bar(static_cast<int16_t>(mouse.x), static_cast<int16_t>(mouse.y), 3, 3);
      last = mouse;
    }
    if (!platform::KeyAvailable()) continue;
    const uint16_t key = ReadKey();
    if (key == kEsc) break;
    if (key == kRight) {
      DrawColor = 14;
      Bar(marker, static_cast<int16_t>(ScreenHeight - 4), 8, 4);
      marker = static_cast<int16_t>(marker + 12);
    } else if (key == 'p') {
      uint8_t palette[768];
      GetPalette(palette);
      RotatePalette(1, 254, palette);
    } else if (key == 's') {
      platform::SoundOn(880);
      platform::Delay(5);
      platform::SoundOff();
    } else if (key < 256) {
      DrawColor = 11;
      PrintXY(column, textRow, "%c", key);
      column = static_cast<int16_t>(column + 9);
    }
  }
  SetVideoMode(3);
  return 0;
}
