// A user's own small program for the screen tests: the first key picks the
// colour of the disc it shows until the second key.
#include <zelmora/zelmora.h>

int main() {
  DiagnosticMode = 0;
  SetVideoMode(0x13);
  DrawColor = 255;
  PrintXY(8, 8, "press 1 or 2");
  DrawColor = WaitKey() == '1' ? 36 : 68;
  FillCircle(160, 100, 40);
  WaitKey();
  SetVideoMode(3);
}
