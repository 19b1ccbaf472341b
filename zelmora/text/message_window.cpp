// Message windows: a bevelled frame around a client rectangle with a title plate.
#include <cstring>

#include "zelmora/core/bank.h"
#include "zelmora/core/draw.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/text/font.h"
#include "zelmora/text/message.h"

uint8_t TitleColor = 255;

namespace zelmora::text {
namespace {

int16_t W(int v) { return static_cast<int16_t>(v); }

}  // namespace
}  // namespace zelmora::text

void MessageWindow(int16_t x, int16_t y, int16_t w, int16_t h, const char* title) {
  using zelmora::text::W;
  const uint8_t savedDraw = DrawColor;
  const uint8_t savedBack = BackColor;
  const uint8_t savedOpaque = TextOpaque;
  const int fh = FontHeight;
  const int adv = FontWidth + CharSpacing;
  const uint16_t length = static_cast<uint16_t>(std::strlen(title));
  const int top = y - fh + 4;       // T: top of the frame's inside
  const int height = h + fh - 4;    // H: the inside's height, title bar included
  const int16_t tw = W(length * adv + 4);
  // Centred on the client; a plate wider than the client overhangs both sides evenly.
  TextX = W(x + (W(w - tw) >> 1));
  TextY = W(top - 5);

  DrawColor = WindowLightEdge;
  HLine(W(x - 6), W(top - 6), W(w + 12));
  VLine(W(x - 6), W(top - 6), W(height + 12));
  DrawColor = WindowDarkEdge;
  HLine(W(x - 6), W(top + height + 5), W(w + 12));
  VLine(W(x + w + 5), W(top - 6), W(height + 12));
  DrawColor = WindowMidFrame;
  Rectangle(W(x - 4), W(top - 4), W(w + 8), W(height + 8));
  Rectangle(W(x - 5), W(top - 5), W(w + 10), W(height + 10));
  DrawColor = WindowInnerFrame;
  Rectangle(W(x - 2), W(top - 2), W(w + 4), W(height + 4));
  Rectangle(W(x - 3), W(top - 3), W(w + 6), W(height + 6));
  Bar(W(x - 2), W(top - 2), W(w + 4), W(fh - 2));
  DrawColor = WindowDarkEdge;
  if (BackColor == 0) {
    Rectangle(W(x - 1), W(y - 1), W(w + 2), W(h + 2));
  } else {
    Box(W(x - 1), W(y - 1), W(w + 2), W(h + 2));
  }
  DrawColor = WindowMidFrame;
  HLine(W(x - 1), W(y + h), W(w + 2));
  VLine(W(x + w), W(y - 1), W(h + 2));
  Bar(W(TextX - 4), TextY, W(tw + 3), W(fh - 1));
  DrawColor = WindowLightEdge;
  VLine(W(TextX - 4), TextY, W(fh - 1));
  VLine(W(TextX + tw - 1), TextY, W(fh - 1));
  DrawColor = TitleColor;
  TextOpaque = 0;
  OutText(title);

  DrawColor = savedDraw;
  BackColor = savedBack;
  TextOpaque = savedOpaque;
  ScreenDirty = 1;
}
