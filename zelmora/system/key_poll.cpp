// Key polls that keep the mouse cursor alive, and the one-line editor at the text cursor.
#include "zelmora/core/keyboard.h"

#include "zelmora/core/draw.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/keyboard_internal.h"
#include "zelmora/mouse/mouse.h"
#include "zelmora/text/font.h"

namespace {

constexpr uint8_t kEnter = 13;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kCursorGlyph = 2;

// Paints the cell at the text cursor in BackColor; DrawColor is kept.
void EraseCell() {
  const uint8_t saved = DrawColor;
  DrawColor = BackColor;
  Bar(TextX, TextY, FontWidth, FontHeight);
  DrawColor = saved;
}

int16_t CellAdvance() { return static_cast<int16_t>(FontWidth + CharSpacing); }

}  // namespace

uint16_t ReadKey() {
  // Every poll keeps the cursor alive; without a key the buttons are the answer
  // (0 once the mouse is shut down, whatever it last reported).
  const uint16_t buttons = MouseUpdate();
  const uint16_t key = zelmora::core::TakeKey();
  return key != 0 ? key : buttons;
}

uint16_t WaitKey() {
  uint16_t key;
  do {
    key = ReadKey();
  } while (key == 0);
  return key;
}

uint8_t InputLine(uint16_t maxlen, char* buf) {
  const uint8_t limit = static_cast<uint8_t>(maxlen);
  uint8_t count = 0;
  for (;;) {
    EraseCell();
    OutChar(kCursorGlyph);
    TextX = static_cast<int16_t>(TextX - CellAdvance());
    const uint8_t c = static_cast<uint8_t>(WaitKey());
    EraseCell();
    if (c > 31 && count < limit) {
      buf[count] = static_cast<char>(c);
      count = static_cast<uint8_t>(count + 1);
      OutChar(c);
    }
    if (c == kEnter) {
      buf[count] = 0;
      return count;
    }
    if (c == kBackspace && count > 0) {
      count = static_cast<uint8_t>(count - 1);
      TextX = static_cast<int16_t>(TextX - CellAdvance());
      EraseCell();
    }
  }
}
