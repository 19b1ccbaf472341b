// hello: a first ZELMORA program. It starts a graphics mode, draws a few
// figures and a line of text, waits for a key and goes back to text mode.
//
// Build and run it with:   ./dev example hello
#include <zelmora/zelmora.h>

int main() {
  // SetVideoMode prints a start-up report on the console (DOS version, free
  // memory, the card's modes) and, while DiagnosticMode is 1 (its load value),
  // waits for a key before it switches, so that the report can be read. A
  // program that wants no pause sets it to 0 first. (With 1, the end of graphics
  // also checks that every memory block was given back, and waits on a leak.)
  DiagnosticMode = 0;

  // Mode 0x13: 320 x 200 pixels, 256 colours. The library's default palette is
  // loaded, so colours are indices into it: 16 ramps of 16 shades, brightest
  // first (0-15 greys, 16-31 yellows to browns, 32-47 reds, ...).
  SetVideoMode(0x13);

  // Every figure is drawn in DrawColor. Nothing clips: keep what you draw
  // inside 0..MaxX and 0..MaxY.
  DrawColor = 20;
  Bar(0, 0, ScreenWidth, 24);            // a title band: x, y, width, height
  DrawColor = 6;
  Rectangle(8, 32, 304, 148);            // a one-pixel frame
  DrawColor = 36;
  FillCircle(80, 112, 40);               // filled circle: centre and radius
  DrawColor = 255;
  Circle(80, 112, 50);                   // outline only
  DrawColor = 68;
  for (int16_t i = 0; i < 8; ++i) {
    LineAbs(160, 48 + i * 16, 296, 176 - i * 16);  // from one point to another
  }

  // Text: the built-in 8 x 14 font, drawn in DrawColor at (x, y). PrintXY takes
  // a printf-style format.
  DrawColor = 0;
  PrintXY(8, 5, "Hello from ZELMORA, %dx%d", ScreenWidth, ScreenHeight);
  DrawColor = 255;
  PrintXY(176, 182, "press any key");

  // WaitKey waits for a key and returns its code: the character, or 256 plus the
  // scan code for keys like the arrows (KeyUp, KeyEsc and the others are
  // named in zelmora/core/keys.h).
  WaitKey();

  // Mode 3 ends graphics: back to the text console, with the shutdown report.
  SetVideoMode(3);
  return 0;
}
