// The program the recorded-run test drives: a pattern that grows by one pixel
// at every key check, so that its picture tells how many checks came between
// two keys; the mouse drawn where it is (red while the left button is down);
// each key a mark in its own colour. At Esc it writes its screen and DAC to
// the file named by its argument and ends.
#include <cstdio>

#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

int main(int argc, char** argv) {
  DiagnosticMode = 0;
  SetVideoMode(0x13);
  RegisterBlock reset{};
  platform::Interrupt(0x33, reset);
  uint32_t checks = 0;
  int16_t marks = 0;
  for (;;) {
    RegisterBlock mouse{};
    mouse.ax = 3;
    platform::Interrupt(0x33, mouse);
    DrawColor = static_cast<uint8_t>(mouse.bx & 1 ? 12 : 10);
    Bar(static_cast<int16_t>(mouse.cx >> 2), static_cast<int16_t>(mouse.dx), 2, 2);
    ++checks;
    DrawColor = static_cast<uint8_t>(32 + checks / 64000 % 64);
    PutPixel(static_cast<int16_t>(checks % 320), static_cast<int16_t>(checks / 320 % 200));
    if (!platform::KeyAvailable()) continue;
    const uint16_t key = ReadKey();
    if (key == 27) break;
    DrawColor = static_cast<uint8_t>(key);
    Bar(static_cast<int16_t>(marks % 32 * 10), 190, 8, 8);
    ++marks;
  }
  if (argc > 1) {
    if (std::FILE* out = std::fopen(argv[1], "wb")) {
      std::fwrite(pc::VideoMemory(), 1, 64000, out);
      std::fwrite(pc::Dac(), 1, 768, out);
      std::fclose(out);
    }
  }
  SetVideoMode(3);
  return 0;
}
