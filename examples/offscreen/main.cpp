// offscreen: a scene composed on the 256 x 200 virtual screen every frame (rings,
// a zoomed sprite, a sprite walking across, a ticker of text) and shown on the real
// screen in one pass, so that the picture never flickers while it is drawn.
//
// Build and run it with:   ./dev example offscreen      (Esc ends it)
#include <cstring>

#include <zelmora/zelmora.h>

namespace {

// A 12 x 12 figure, one byte per pixel: 0 is transparent for VsPutSprite.
const char* const kFigure[12] = {
    "....YYYY....", "...YYYYYY...", "...YKYYKY...", "...YYYYYY...", "....YRRY....", ".BBBBBBBBBB.",
    "B.BBBBBBBB.B", "B.BBBBBBBB.B", "...BBBBBB...", "...BB..BB...", "...BB..BB...", "..YYY..YYY..",
};

uint8_t figurePixels[12 * 12];

// The figure as a one-plane Sprite over our own pixel array, in colours of the
// default palette (Y yellow, K black, R red, B the body's brown).
Sprite MakeFigure() {
  for (int i = 0; i < 144; ++i) {
    switch (kFigure[i / 12][i % 12]) {
      case 'Y': figurePixels[i] = 18; break;
      case 'K': figurePixels[i] = 15; break;
      case 'R': figurePixels[i] = 36; break;
      case 'B': figurePixels[i] = 100; break;
      default: figurePixels[i] = 0;
    }
  }
  Sprite s{};
  s.width = 12;
  s.height = 12;
  s.shownRows = 12;
  s.planes = 1;
  s.pixels = figurePixels;
  return s;
}

}  // namespace

int main() {
  DiagnosticMode = 0;
  SetVideoMode(0x101);

  // The picture is 256 x 200 bytes of ordinary memory; ShowVirtualScreen puts it
  // at (VirtualX, VirtualY) on the screen: here the middle of 640 x 480.
  InitVirtualScreen(192, 140);
  Sprite figure = MakeFigure();
  DrawColor = 255;
  PrintXY(192, 116, "Composed off screen, shown in one pass");

  const char* news = "ZELMORA: the virtual screen draws without banks...   ";
  const int newsWidth = static_cast<int>(std::strlen(news)) * (FontWidth + CharSpacing);
  for (uint16_t frame = 0, key = 0; key != KeyEsc; ++frame) {
    VsClear(13);  // a dark grey ground: every frame starts from nothing

    // Rings that grow and start again. Whatever falls outside the picture is left
    // out, so nothing drawn here can reach past its 51,200 bytes.
    for (int16_t i = 0; i < 4; ++i) {
      DrawColor = static_cast<uint8_t>(48 + 16 * (i % 3));
      VsCircle(128, 84, static_cast<int16_t>(10 + 14 * i + frame % 14));
    }
    DrawColor = 22;
    VsFillCircle(128, 84, 8);

    // The figure three times its size in the corner, and walking along the ground:
    // the sprite routines leave the picture where the figure's pixels are 0.
    VsPutSpriteZoomXY(3, 3, 4, 4, figure);
    VsPutSprite(0, static_cast<int16_t>(frame * 5 % 280 - 12), 160, figure);
    DrawColor = 8;
    VsHLine(0, 172, 256);

    // The ticker: each glyph placed by hand, since the text cursor wraps to the
    // next line past column 248 rather than stopping at the edge.
    DrawColor = 255;
    TextY = 182;
    const int start = 256 - frame * 4 % (newsWidth + 256);
    for (int i = 0; news[i] != 0; ++i) {
      const int x = start + i * (FontWidth + CharSpacing);
      if (x < 0 || x > 248) continue;
      TextX = static_cast<int16_t>(x);
      VsOutChar(static_cast<uint8_t>(news[i]));
    }

    ShowVirtualScreen();  // one retrace wait, then 200 rows of 256 bytes
    key = ReadKey();      // 0 while no key waits
  }

  // VsPutSprite built a run table for the figure: that block is ours to free,
  // like the virtual screen (SetVideoMode(3) checks that nothing is left over).
  FreeHash(figure);
  FreeVirtualScreen();
  SetVideoMode(3);
  return 0;
}
