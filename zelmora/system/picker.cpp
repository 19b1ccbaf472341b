// The plane picker: cells of the sprite's size plus a 6-pixel margin in a
// message window; every accepted key and the close give a short beep.
#include "zelmora/text/picker.h"

#include "zelmora/core/draw.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/keyboard.h"
#include "zelmora/core/keys.h"
#include "zelmora/mouse/mouse.h"
#include "zelmora/platform/platform.h"
#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/scroll.h"
#include "zelmora/text/message.h"

int16_t MenuX = 20;
int16_t MenuY = 20;
uint8_t MenuTransparent = 1;
Sprite MenuBack = {};

namespace zelmora::system {
namespace {

constexpr uint8_t kMenuBack = 11;
constexpr uint8_t kMenuTitle = 144;
constexpr uint8_t kHighlight = 255;
constexpr uint16_t kBeepHz = 1000;
constexpr uint16_t kBeepMs = 5;

constexpr uint16_t kLeftButton = 1, kRightButton = 2;

// Cell sizes, 8-bit sums as the window's layout has them.
uint8_t CellWidth(const Sprite& s) { return static_cast<uint8_t>(static_cast<uint8_t>(s.width) + 6); }
uint8_t CellHeight(const Sprite& s) { return static_cast<uint8_t>(s.height + 6); }

int16_t Add(int32_t a, int32_t b) { return static_cast<int16_t>(a + b); }

void Beep() {
  platform::SoundOn(kBeepHz);
  platform::Delay(kBeepMs);
  platform::SoundOff();
}

void Highlight(uint8_t sel, const Sprite& s, uint8_t colour) {
  DrawColor = colour;
  Rectangle(Add(MenuX + 3, CellWidth(s) * sel), Add(MenuY, 3), CellWidth(s), CellHeight(s));
}

// The waiting loop: the ticker steps at retrace between the key polls.
uint16_t NextCode() {
  for (;;) {
    if (ScrollState.command == ScrollLeft) {
      RetraceSync = 1;
      ScrollingTxt();
      RetraceSync = 0;
    }
    if (const uint16_t code = ReadKey()) return code;
  }
}

// The plane under a click, or n when the click is in no cell. Positions left of
// the first cell wrap to large numbers and select nothing.
uint8_t ClickedPlane(const Sprite& s) {
  const uint8_t cw = CellWidth(s), ch = CellHeight(s), n = s.planes;
  const auto dy = static_cast<int16_t>(MouseY - MenuY - 16);
  if (dy <= 0 || dy >= ch || cw == 0) return n;
  const uint32_t k = static_cast<uint16_t>(MouseX - MenuX - 16) / cw;
  return k < n ? static_cast<uint8_t>(k) : n;
}

}  // namespace
}  // namespace zelmora::system

using namespace zelmora::system;

uint8_t PickPlane(int16_t x, int16_t y, const char* title, Sprite* sprite) {
  const uint16_t savedWidth = static_cast<uint16_t>(CellWidth(*sprite) * sprite->planes + 18);
  MouseHide();
  GetImage(x, y, savedWidth, static_cast<uint8_t>(CellHeight(*sprite) + 28), MenuBack);
  MouseShow();
  DrawPlaneMenu(x, y, title, sprite);
  const uint8_t result = RunPlaneMenu(sprite);
  Beep();
  MouseHide();
  PutImage(0, x, y, MenuBack);
  FreeSprite(MenuBack);
  MouseShow();
  return result;
}

void DrawPlaneMenu(int16_t x, int16_t y, const char* title, Sprite* sprite) {
  const uint8_t savedTitle = TitleColor, savedBack = BackColor, savedPlane = sprite->hashPlane;
  const uint8_t cw = CellWidth(*sprite), n = sprite->planes;
  TitleColor = kMenuTitle;
  BackColor = kMenuBack;
  MessageWindow(Add(x, 6), Add(y, 16), static_cast<int16_t>(cw * n + 6), static_cast<int16_t>(CellHeight(*sprite) + 6), title);
  for (uint8_t i = 0; i < n; ++i) {
    const int16_t px = Add(x + 12, cw * i), py = Add(y, 22);
    if (MenuTransparent != 0) {
      PutSprite(i, px, py, sprite);
    } else {
      PutImage(i, px, py, sprite);
    }
  }
  if (MenuTransparent != 0) FreeHash(sprite);
  TitleColor = savedTitle;
  BackColor = savedBack;
  MenuX = Add(x, 6);
  MenuY = Add(y, 16);
  sprite->hashPlane = savedPlane;
}

uint8_t RunPlaneMenu(Sprite* sprite) {
  const uint8_t savedDraw = DrawColor, savedSync = RetraceSync, n = sprite->planes;
  // A sprite without planes offers nothing to choose.
  if (n == 0) return PlaneCancelled;
  uint8_t sel = sprite->hashPlane;
  uint16_t code;
  do {
    Highlight(sel, *sprite, kHighlight);
    code = NextCode();
    Beep();
    Highlight(sel, *sprite, kMenuBack);
    if (code == KeyLeft || code == KeyUp) {
      if (sel > 0) --sel;
    } else if (code == KeyRight || code == KeyDown) {
      sel = static_cast<uint8_t>(sel + 1);
    } else if (code == kLeftButton || code == kRightButton) {
      const uint8_t k = ClickedPlane(*sprite);
      if (k < n) {
        sel = k;
        code = KeyEnter;
      }
    }
    if (sel >= n) sel = static_cast<uint8_t>(n - 1);
  } while (code != KeyEnter && code != KeyEsc);
  RetraceSync = savedSync;
  DrawColor = savedDraw;
  sprite->hashPlane = sel;
  return code == KeyEsc ? PlaneCancelled : sel;
}
