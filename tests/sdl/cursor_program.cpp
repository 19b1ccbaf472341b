// The program the window's cursor test runs: a striped screen under the
// library's own mouse cursor, which every key poll moves; Esc ends it.
#include "zelmora/zelmora.h"

int main() {
  DiagnosticMode = 0;
  SetVideoMode(0x101);
  for (int16_t y = 0; y < 480; y += 16) {
    DrawColor = static_cast<uint8_t>(208 + y / 16 % 16);
    Bar(0, y, 640, 16);
  }
  MouseShow();
  while (WaitKey() != 27) {
  }
  SetVideoMode(3);
  return 0;
}
