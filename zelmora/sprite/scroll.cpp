// The scroll region and the ticker: one opaque draw of the captured part moved
// by a step, one bar over the freed strip, one capture for the next step.
#include "zelmora/sprite/scroll.h"

#include "zelmora/core/draw.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/timing.h"
#include "zelmora/sprite/engine.h"
#include "zelmora/sprite/image.h"
#include "zelmora/text/font.h"
#include "zelmora/text/message.h"

ScrollRegion ScrollState = {};
Sprite ScrollSprite = {};
uint8_t ScrollTxtColor = 112;
uint8_t ScrollTxtBackground = 15;

namespace zelmora::sprite {
namespace {

int16_t Add(int32_t a, int32_t b) { return static_cast<int16_t>(a + b); }

// A fill of the freed strip, never wider or higher than the region itself.
void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour) {
  const uint8_t saved = DrawColor;
  DrawColor = colour;
  Bar(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w), static_cast<int16_t>(h));
  DrawColor = saved;
}

// The part that moves, (x, y, w, h) of the table of commands; a step as large as
// the region leaves nothing to move and nothing is captured.
void Capture(const ScrollRegion& r) {
  const int32_t s = r.step;
  int32_t x = r.x, y = r.y, w = r.width, h = r.height;
  if (r.command == ScrollUp) y += s;
  if (r.command == ScrollLeft) x += s;
  if (r.command == ScrollUp || r.command == ScrollDown) h -= s;
  if (r.command == ScrollLeft || r.command == ScrollRight) w -= s;
  ScrollSprite = Sprite{};
  if (w <= 0 || h <= 0) return;
  GetImage(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(w), static_cast<uint8_t>(h), ScrollSprite);
}

// The strip a step frees is at most the region.
int32_t Strip(int32_t s, int32_t size) { return s < size ? s : size; }

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

void SetScroll(uint8_t command, int16_t x, int16_t y, uint16_t width, uint8_t height) {
  ScrollRegion& r = ScrollState;
  if (command == ScrollOff) {
    if (r.command == ScrollOff) {
      ShowError("Error in SetScroll - Kill before Set", ErrorWait);
      return;
    }
    FreeSprite(ScrollSprite);
    r.command = ScrollOff;
    r.step = 0;
    return;
  }
  if (r.command != ScrollOff) {
    ShowError("Error in SetScroll - Set before Kill", ErrorWait);
    return;
  }
  r.command = command;
  r.step = SpriteStep;
  r.x = x;
  r.y = y;
  r.width = width;
  r.height = height;
  if (command > ScrollLeft) {
    ShowError("Error in SetScroll - Bad command", ErrorWait);
    return;
  }
  Capture(r);
}

void KillScroll() { SetScroll(0, 0, 0, 0, 0); }

void Scrolling() {
  const ScrollRegion& r = ScrollState;
  if (r.command == ScrollOff) return;
  WaitRetrace();
  const int32_t s = r.step, w = r.width, h = r.height;
  const int32_t sx = Strip(s, w), sy = Strip(s, h);
  switch (r.command) {
    case ScrollUp:
      ShowImage(r.x, r.y, ScrollSprite);
      Fill(r.x, r.y + h - sy, w, sy, BackColor);
      GrabImage(r.x, Add(r.y, s), ScrollSprite);
      break;
    case ScrollRight:
      ShowImage(Add(r.x, s), r.y, ScrollSprite);
      Fill(r.x, r.y, sx, h, BackColor);
      GrabImage(r.x, r.y, ScrollSprite);
      break;
    case ScrollDown:
      ShowImage(r.x, Add(r.y, s), ScrollSprite);
      Fill(r.x, r.y, w, sy, BackColor);
      GrabImage(r.x, r.y, ScrollSprite);
      break;
    case ScrollLeft:
      ShowImage(r.x, r.y, ScrollSprite);
      Fill(r.x + w - sx, r.y, sx, h, BackColor);
      if (ScrollSprite.planes != 0) GrabPlane(0, Add(r.x, s), r.y, ScrollSprite);
      break;
    default: ShowError("Error in Scrolling - Bad direction", ErrorWait); break;
  }
}

void SetScrollTxt(int16_t x, int16_t y, uint16_t width, const char* text) {
  if (ScrollState.command != ScrollOff) {
    ShowError("Error in SetScrollTxt - Set before Kill", ErrorWait);
    return;
  }
  SetScroll(ScrollLeft, x, y, width, FontHeight);
  ScrollState.text = text;
  ScrollState.position = 0;
  ScrollState.column = 0;
}

void ScrollingTxt() {
  ScrollRegion& r = ScrollState;
  if (r.command != ScrollLeft) return;
  // The glyph borrows the colour and the text cursor: a ticker running beside
  // the program's own text must not move it.
  const uint8_t saved = DrawColor;
  const int16_t savedX = TextX, savedY = TextY;
  WaitRetrace();
  const int32_t s = r.step, w = r.width, h = r.height, sx = Strip(s, w);
  ShowImage(r.x, r.y, ScrollSprite);
  Fill(r.x + w - sx, r.y, sx, h, ScrollTxtBackground);
  DrawColor = ScrollTxtColor;
  if (r.column == 0 && r.text != nullptr) {
    TextX = Add(r.x + w, -FontWidth);
    TextY = r.y;
    const auto c = static_cast<uint8_t>(r.text[r.position]);
    if (c == ScrollTextEnd || c == 0) {
      r.position = 0;
    } else {
      r.position = static_cast<uint16_t>(r.position + 1);
      OutChar(c);
    }
  }
  if (ScrollSprite.planes != 0) GrabPlane(0, Add(r.x, s), r.y, ScrollSprite);
  r.column = static_cast<uint8_t>(r.column + s);
  if (r.column > FontWidth) r.column = 0;
  DrawColor = saved;
  TextX = savedX;
  TextY = savedY;
}
