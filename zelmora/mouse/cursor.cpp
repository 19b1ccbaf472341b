// The library's mouse cursor: made at mode set, drawn over everything, taken off
// only where the screen still shows it, so drawing done over it survives.
#include "zelmora/core/graphstate.h"
#include "zelmora/mouse/mouse.h"
#include "zelmora/mouse/mouse_internal.h"
#include "zelmora/sprite/engine.h"
#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/image.h"

// clang-format off
uint8_t CursorImage[MouseHeight * MouseWidth] = {
  0x00, 0x5F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x5F, 0x2A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x5F, 0x2A, 0x2A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x5F, 0x2A, 0x2A, 0x2A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x5F, 0x2A, 0x2A, 0x2A, 0x2A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x5F, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x5F, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x5F, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x00, 0x00, 0x00,
  0x00, 0x5F, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x00, 0x00,
  0x00, 0x5F, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x5F, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x5F, 0x2A, 0x2A, 0x5F, 0x5F, 0x2A, 0x2A, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x5F, 0x2A, 0x5F, 0x00, 0x5F, 0x2A, 0x2A, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x5F, 0x5F, 0x00, 0x00, 0x00, 0x5F, 0x2A, 0x2A, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5F, 0x2A, 0x2A, 0x00, 0x00, 0x00,
};
// clang-format on

Sprite CursorSprite = {};
// Refilled by each DrawCursor, so it matches the screen only for the place where the cursor was
// last drawn.
Sprite CursorBack = {};

namespace {

using zelmora::mouse::CallDriver;

int16_t CursorX() { return static_cast<int16_t>(MouseX); }
int16_t CursorY() { return static_cast<int16_t>(MouseY); }

// The place is a parameter because MouseUpdate has to erase at the old position after its poll has
// already changed MouseX and MouseY.
void EraseCursor(int16_t x, int16_t y) { EraseSprite(x, y, CursorSprite, CursorBack); }

// The background at the cursor's place saved, then the cursor drawn over it.
void DrawCursor() {
  GrabImage(CursorX(), CursorY(), CursorBack);
  PutSprite(0, CursorX(), CursorY(), CursorSprite);
}

}  // namespace

uint8_t MouseInit() {
  CallDriver(0x0000);
  // AX still 0 after the reset means that no driver answered; the cursor's sprites are then left
  // as they were.
  if (VesaRegs.ax == 0) {
    MousePresent = 0;
    return MouseAbsent;
  }
  MouseButtons = 0;
  MouseLastButtons = 0;
  // Set before the MousePoll below, which returns without asking the driver while this is 0.
  MousePresent = 1;
  // Function 2 hides the driver's own cursor, so that only the library's is seen.
  CallDriver(0x0002);
  CursorSprite = Sprite{};
  CursorSprite.x = CursorX();
  CursorSprite.y = CursorY();
  CursorSprite.width = MouseWidth;
  CursorSprite.height = MouseHeight;
  CursorSprite.shownRows = MouseHeight;
  CursorSprite.planes = 1;
  CursorSprite.pixels = CursorImage;
  // The limits keep the whole image on the screen: at a width of 640 the left edge stops at 640 -
  // 12 = 628.
  MouseSetRange(0, 0, static_cast<int16_t>(ScreenWidth - MouseWidth), static_cast<int16_t>(ScreenHeight - MouseHeight));
  MouseSetSpeed(static_cast<int16_t>(ScreenWidth / 5), static_cast<int16_t>(ScreenHeight / 6));
  MousePoll();
  InitSprite(CursorX(), CursorY(), CursorSprite, CursorBack);
  EraseCursor(CursorX(), CursorY());
  MouseVisible = 0;
  return 0;
}

uint8_t MouseDone() {
  if (MousePresent == 0) return MouseAbsent;
  MouseSetSpeed(64, 64);
  FreeSprite(CursorBack);
  // The image is static: detached first, so that only the hash table is released.
  CursorSprite.pixels = nullptr;
  CursorSprite.planes = 0;
  FreeHash(CursorSprite);
  MousePresent = 0;
  return 0;
}

uint8_t MouseUpdate() {
  const int16_t oldX = CursorX(), oldY = CursorY();
  if (MousePresent == 0) return 0;
  const uint8_t buttons = MousePoll();
  // While the cursor is hidden ScreenDirty stays as it is; nothing is erased or drawn.
  if (MouseVisible == 0) return buttons;
  if (CursorX() != oldX || CursorY() != oldY) ScreenDirty = 1;
  if (ScreenDirty != 0) {
    // The erase comes first: in a move from x = 100 to 103 the two 12-pixel images share 9
    // columns, and a background saved earlier would hold part of the old arrow.
    EraseCursor(oldX, oldY);
    DrawCursor();
    ScreenDirty = 0;
  }
  return buttons;
}

void MouseHide() {
  if (MousePresent == 0 || MouseVisible != 1) return;
  // MouseX and MouseY must still be where the cursor was drawn. MouseUpdate keeps them so; a bare
  // MousePoll moves them without a redraw.
  EraseCursor(CursorX(), CursorY());
  MouseVisible = 0;
}

void MouseShow() {
  // A second call must not draw again, or the cursor's own pixels would be saved as background.
  if (MousePresent == 0 || MouseVisible != 0) return;
  DrawCursor();
  MouseVisible = 1;
}

void MouseCursor(uint8_t code) {
  if (MousePresent == 0) return;
  if (code == 0) {
    MouseHide();
  } else if (code == 5) {
    MouseShow();
  } else if (code == 255) {
    DrawCursor();
    MouseVisible = 1;
  }
}
