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

// Window arithmetic wraps at 16 bits as the coordinates do.
int16_t Wrap16(int v) { return static_cast<int16_t>(v); }

}  // namespace
}  // namespace zelmora::text

void MessageWindow(int16_t x, int16_t y, int16_t w, int16_t h, const char* title) {
  using zelmora::text::Wrap16;
  const uint8_t savedDraw = DrawColor;
  const uint8_t savedBack = BackColor;
  const uint8_t savedOpaque = TextOpaque;
  const int fh = FontHeight;
  const int adv = FontWidth + CharSpacing;
  const uint16_t length = static_cast<uint16_t>(std::strlen(title));
  const int top = y - fh + 4;       // T: top of the frame's inside
  const int height = h + fh - 4;    // H: the inside's height, title bar included
  const int16_t tw = Wrap16(length * adv + 4);
  // Centred on the client; a plate wider than the client overhangs both sides evenly.
  TextX = Wrap16(x + (Wrap16(w - tw) >> 1));
  TextY = Wrap16(top - 5);

  DrawColor = WindowLightEdge;
  HLine(Wrap16(x - 6), Wrap16(top - 6), Wrap16(w + 12));
  VLine(Wrap16(x - 6), Wrap16(top - 6), Wrap16(height + 12));
  DrawColor = WindowDarkEdge;
  HLine(Wrap16(x - 6), Wrap16(top + height + 5), Wrap16(w + 12));
  VLine(Wrap16(x + w + 5), Wrap16(top - 6), Wrap16(height + 12));
  DrawColor = WindowMidFrame;
  Rectangle(Wrap16(x - 4), Wrap16(top - 4), Wrap16(w + 8), Wrap16(height + 8));
  Rectangle(Wrap16(x - 5), Wrap16(top - 5), Wrap16(w + 10), Wrap16(height + 10));
  DrawColor = WindowInnerFrame;
  Rectangle(Wrap16(x - 2), Wrap16(top - 2), Wrap16(w + 4), Wrap16(height + 4));
  Rectangle(Wrap16(x - 3), Wrap16(top - 3), Wrap16(w + 6), Wrap16(height + 6));
  Bar(Wrap16(x - 2), Wrap16(top - 2), Wrap16(w + 4), Wrap16(fh - 2));
  DrawColor = WindowDarkEdge;
  if (BackColor == 0) {
    Rectangle(Wrap16(x - 1), Wrap16(y - 1), Wrap16(w + 2), Wrap16(h + 2));
  } else {
    Box(Wrap16(x - 1), Wrap16(y - 1), Wrap16(w + 2), Wrap16(h + 2));
  }
  DrawColor = WindowMidFrame;
  HLine(Wrap16(x - 1), Wrap16(y + h), Wrap16(w + 2));
  VLine(Wrap16(x + w), Wrap16(y - 1), Wrap16(h + 2));
  Bar(Wrap16(TextX - 4), TextY, Wrap16(tw + 3), Wrap16(fh - 1));
  DrawColor = WindowLightEdge;
  VLine(Wrap16(TextX - 4), TextY, Wrap16(fh - 1));
  VLine(Wrap16(TextX + tw - 1), TextY, Wrap16(fh - 1));
  DrawColor = TitleColor;
  TextOpaque = 0;
  OutText(title);

  DrawColor = savedDraw;
  BackColor = savedBack;
  TextOpaque = savedOpaque;
  ScreenDirty = 1;
}
