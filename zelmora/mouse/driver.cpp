// The mouse driver's functions as the library uses them, and the position tests.
// Across, a driver unit is a quarter of a screen pixel; down it is one pixel.
#include "zelmora/core/graphstate.h"
#include "zelmora/mouse/mouse.h"
#include "zelmora/mouse/mouse_internal.h"
#include "zelmora/platform/platform.h"

// Requests to the driver pass through the shared VesaRegs: arguments go in first, CallDriver adds
// AX and raises the interrupt, and answers are read from the same registers. MousePoll copies them
// into the Mouse globals, which the hit tests compare with a rectangle. MousePoll and the hit
// tests stop early while MousePresent is 0; the two setters call the driver regardless.
uint8_t MousePresent = 0;
uint8_t MouseVisible = 0;
uint16_t MouseX = 0;
uint16_t MouseY = 0;
uint8_t MouseButtons = 0;
uint8_t MouseLastButtons = 0;
uint8_t MouseClick = 0;
uint8_t MouseBoxWidth = 20;
uint8_t MouseBoxHeight = 20;

namespace zelmora::mouse {

void CallDriver(uint16_t function) {
  VesaRegs.ax = function;
  platform::Interrupt(0x33, VesaRegs);
}

}  // namespace zelmora::mouse

using zelmora::mouse::CallDriver;

uint8_t MousePoll() {
  if (MousePresent == 0) return 0;
  CallDriver(0x0003);
  MouseButtons = static_cast<uint8_t>(VesaRegs.bx);
  MouseX = static_cast<uint16_t>(VesaRegs.cx >> 2);
  MouseY = VesaRegs.dx;
  if (MouseButtons != MouseLastButtons) {
    // Only a rise in the button mask's value counts as a click: 0 to 1 or 1 to 3 does, 3 to 1 does
    // not.
    if (MouseButtons > MouseLastButtons) MouseClick = MouseClicked;
    MouseLastButtons = MouseButtons;
  }
  return MouseButtons;
}

void MouseSetRange(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax) {
  VesaRegs.cx = static_cast<uint16_t>(static_cast<uint16_t>(xmin) << 2);
  VesaRegs.dx = static_cast<uint16_t>(static_cast<uint16_t>(xmax) << 2);
  CallDriver(0x0007);
  VesaRegs.cx = static_cast<uint16_t>(ymin);
  VesaRegs.dx = static_cast<uint16_t>(ymax);
  CallDriver(0x0008);
}

void MouseSetSpeed(int16_t horizontal, int16_t vertical) {
  // The setting call takes the threshold along with both speeds, so the current one is read first
  // and handed back unchanged.
  CallDriver(0x001B);
  const uint16_t threshold = VesaRegs.dx;
  VesaRegs.bx = static_cast<uint16_t>(horizontal);
  VesaRegs.cx = static_cast<uint16_t>(vertical);
  VesaRegs.dx = threshold;
  CallDriver(0x001A);
}

uint8_t MouseInSprite(const Sprite* sprite) {
  if (MousePresent == 0) return MouseAbsent;
  const uint8_t buttons = MouseUpdate();
  const auto left = static_cast<uint16_t>(sprite->x), top = static_cast<uint16_t>(sprite->y);
  const auto right = static_cast<uint16_t>(left + sprite->width), bottom = static_cast<uint16_t>(top + sprite->height);
  // All four edges are excluded: a sprite at x 10 with width 20 is hit from 11 to 29.
  const bool inside = left < MouseX && MouseX < right && top < MouseY && MouseY < bottom;
  // Inside with no button down gives the plain button value; MouseAbsent also covers a position
  // outside.
  return inside ? buttons : MouseAbsent;
}

uint8_t MouseInBox(int16_t x, int16_t y) {
  if (MousePresent == 0) return MouseAbsent;
  const uint8_t buttons = MouseUpdate();
  const auto mx = static_cast<int16_t>(MouseX), my = static_cast<int16_t>(MouseY);
  const auto right = static_cast<int16_t>(x + MouseBoxWidth), bottom = static_cast<int16_t>(y + MouseBoxHeight);
  const bool inside = x < mx && mx < right && y < my && my < bottom;
  return inside ? buttons : MouseAbsent;
}
