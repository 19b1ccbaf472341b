/* hello-c: the hello example written in C11. The library's API is plain
   routines over global state, so a C program calls it as a C++ one does; a
   record (a Sprite, a ViewRect) goes by pointer, as in PutSprite(0, x, y, &s).

   Build and run it with:   ./dev example hello-c */
#include <zelmora/zelmora.h>

int main(void) {
  DiagnosticMode = 0;  /* no pause for a key after the start-up report */
  SetVideoMode(0x13);  /* 320 x 200, 256 colours, the default palette */

  DrawColor = 20;
  Bar(0, 0, ScreenWidth, 24);
  DrawColor = 6;
  Rectangle(8, 32, 304, 148);
  DrawColor = 36;
  FillCircle(80, 112, 40);
  DrawColor = 255;
  Circle(80, 112, 50);
  DrawColor = 68;
  for (int16_t i = 0; i < 8; ++i) {
    LineAbs(160, 48 + i * 16, 296, 176 - i * 16);
  }

  DrawColor = 0;
  PrintXY(8, 5, "Hello from ZELMORA, %dx%d", ScreenWidth, ScreenHeight);
  DrawColor = 255;
  PrintXY(176, 182, "press any key");

  WaitKey();  /* the key's code: a character, or 256 + scan code (KeyUp, KeyEsc...) */
  SetVideoMode(3);
  return 0;
}
