// The mouse: the driver behind interrupt 0x33 polled for position and buttons,
// and the library's own cursor, a 12 x 14 engine sprite that floats above the
// drawing. Drawing sets ScreenDirty; the next MouseUpdate redraws the cursor.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/sprite/sprite.h"

ZELMORA_BEGIN_C

extern uint8_t MousePresent;      // 1 after MouseInit found a driver
extern uint8_t MouseVisible;      // 1 while the cursor is drawn
extern uint16_t MouseX;           // cursor image's left edge, 0..ScreenWidth - 12
extern uint16_t MouseY;           // cursor image's top edge, 0..ScreenHeight - 14
extern uint8_t MouseButtons;      // buttons of the last poll: bit 0 left, 1 right, 2 middle
extern uint8_t MouseLastButtons;  // the button byte at its last change
extern uint8_t MouseClick;        // 0x40 once the button byte grew; left for the application to clear
extern uint8_t MouseBoxWidth;     // the box MouseInBox tests: 20 x 20
extern uint8_t MouseBoxHeight;

ZELMORA_CONSTANT(uint8_t, MouseWidth, 12);   // of the cursor image
ZELMORA_CONSTANT(uint8_t, MouseHeight, 14);
ZELMORA_CONSTANT(uint8_t, MouseClicked, 0x40);  // MouseClick's value after a press
ZELMORA_CONSTANT(uint8_t, MouseAbsent, 255);    // the no-mouse result of MouseInit, MouseDone and the tests

extern uint8_t CursorImage[MouseHeight * MouseWidth];  // the arrow: 0 clear, 0x5F outline, 0x2A fill
extern Sprite CursorSprite;  // the cursor; its pixels are CursorImage, never released
extern Sprite CursorBack;    // the cursor's background record; plane 0 is the screen under it

uint8_t MouseInit(void);    // driver reset, limits, speeds, cursor made but hidden; 0, or 255 without a driver
uint8_t MouseDone(void);    // speeds back to 64, the cursor's blocks released; 0, or 255 without a mouse
uint8_t MousePoll(void);    // position and buttons from the driver; the button byte (0 without a mouse)
uint8_t MouseUpdate(void);  // MousePoll, and the cursor redrawn if it moved or ScreenDirty is set
void MouseHide(void);       // cursor taken off the screen, keeping what was drawn over it
void MouseShow(void);       // cursor drawn at (MouseX, MouseY)
void MouseCursor(uint8_t code);  // 0 hide, 5 show, 255 draw whatever MouseVisible says
void MouseSetRange(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax);  // screen pixels
// The driver's speeds, the double-speed threshold kept: a pointer's motion of one
// screen pixel moves the cursor speed / 64 pixels. MouseInit sets ScreenWidth / 5 and
// ScreenHeight / 6 (at 640 x 480: 2x across, 1.25x down); MouseSetSpeed(64, 64) follows the pointer 1:1.
void MouseSetSpeed(int16_t horizontal, int16_t vertical);
// The button byte when the position lies strictly inside the sprite's rectangle
// (unsigned compares), else 255.
uint8_t MouseInSprite(const Sprite* sprite);
// The button byte when the position lies strictly inside the MouseBoxWidth x
// MouseBoxHeight box at (x, y) (signed compares), else 255.
uint8_t MouseInBox(int16_t x, int16_t y);

ZELMORA_END_C

#ifdef __cplusplus
// The records by reference, for C++ callers.
inline uint8_t MouseInSprite(const Sprite& sprite) { return MouseInSprite(&sprite); }
#endif
