// The plane picker: a modal window showing every plane of a sprite side by side;
// the arrow keys move a highlight, Enter or a click chooses, Esc cancels. A
// running ticker keeps moving while it waits.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/sprite/sprite.h"

ZELMORA_BEGIN_C

extern int16_t MenuX;            // top-left of the picker's client area; 20, 20 at start
extern int16_t MenuY;
extern uint8_t MenuTransparent;  // non-zero: planes drawn with 0 transparent (1); 0: opaque
extern Sprite MenuBack;          // the screen under the window while the picker runs

ZELMORA_CONSTANT(uint8_t, PlaneCancelled, 255);  // PickPlane's and RunPlaneMenu's answer to Esc

// The window at (x, y) with title, the choice made, the screen put back; the
// chosen plane or 255. The last highlighted plane is left in hashPlane.
uint8_t PickPlane(int16_t x, int16_t y, const char* title, Sprite* sprite);
// The window and all planes; MenuX = x + 6, MenuY = y + 16.
void DrawPlaneMenu(int16_t x, int16_t y, const char* title, Sprite* sprite);
// The selection loop on a drawn window, from plane hashPlane; the plane or 255.
uint8_t RunPlaneMenu(Sprite* sprite);

ZELMORA_END_C

#ifdef __cplusplus
// The records by reference, for C++ callers.
inline uint8_t PickPlane(int16_t x, int16_t y, const char* title, Sprite& sprite) {
  return PickPlane(x, y, title, &sprite);
}
inline void DrawPlaneMenu(int16_t x, int16_t y, const char* title, Sprite& sprite) {
  DrawPlaneMenu(x, y, title, &sprite);
}
inline uint8_t RunPlaneMenu(Sprite& sprite) { return RunPlaneMenu(&sprite); }
#endif
