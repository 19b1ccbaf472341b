// The mouse driver behind interrupt 0x33: reset, hide, position and buttons,
// limits and speeds. Across, a driver unit is a quarter of a screen pixel.
#include <algorithm>
#include <cstdlib>

#include "zelmora/platform/pc/machine.h"

namespace pc::detail {
namespace {

constexpr int32_t kUnitsPerPixelX = 4;

void Clamp(Mouse& mouse) {
  mouse.x = std::clamp(mouse.x, mouse.minX, mouse.maxX);
  mouse.y = std::clamp(mouse.y, mouse.minY, mouse.maxY);
}

void SetLimits(Mouse& mouse, int32_t& low, int32_t& high, uint16_t a, uint16_t b) {
  low = std::min(static_cast<int16_t>(a), static_cast<int16_t>(b));
  high = std::max(static_cast<int16_t>(a), static_cast<int16_t>(b));
  Clamp(mouse);
}

// Units moved for `motion` at `speed`; the remainder below one unit is kept in `rest`.
int32_t Scaled(int32_t motion, uint16_t speed, int32_t& rest) {
  const int64_t total = int64_t{motion} * speed + rest;
  const int64_t units = total / kMouseNeutralSpeed;
  rest = static_cast<int32_t>(total - units * kMouseNeutralSpeed);
  return static_cast<int32_t>(units);
}

}  // namespace

void MouseInterrupt(RegisterBlock& regs) {
  Machine& m = M();
  Count(0x33, regs.ax);
  if (!m.config.mousePresent) {
    if (regs.ax == 0x0000) regs.ax = 0;
    return;
  }
  Mouse& mouse = m.mouse;
  switch (regs.ax) {
    case 0x0000: {
      const uint8_t buttons = mouse.buttons;
      mouse = Mouse{};
      mouse.buttons = buttons;
      regs.ax = 0xFFFF;
      regs.bx = 3;
      break;
    }
    case 0x0003:
      CurrentFrontend()->OnPoll(Poll::Mouse);
      regs.bx = mouse.buttons;
      regs.cx = static_cast<uint16_t>(mouse.x);
      regs.dx = static_cast<uint16_t>(mouse.y);
      break;
    case 0x0007: SetLimits(mouse, mouse.minX, mouse.maxX, regs.cx, regs.dx); break;
    case 0x0008: SetLimits(mouse, mouse.minY, mouse.maxY, regs.cx, regs.dx); break;
    case 0x001A:
      mouse.hSpeed = regs.bx;
      mouse.vSpeed = regs.cx;
      mouse.threshold = regs.dx;
      break;
    case 0x001B:
      regs.bx = mouse.hSpeed;
      regs.cx = mouse.vSpeed;
      regs.dx = mouse.threshold;
      break;
    case 0x0004:
      mouse.x = static_cast<int16_t>(regs.cx);
      mouse.y = static_cast<int16_t>(regs.dx);
      Clamp(mouse);
      break;
    case 0x0001:
    case 0x0002: break;  // the driver's own cursor: the library draws its own
    default: Unsupported(0x33, regs.ax); break;
  }
}

}  // namespace pc::detail

namespace pc {

void MouseMoveTo(int x, int y) {
  detail::Mouse& mouse = detail::M().mouse;
  mouse.x = static_cast<int32_t>(std::clamp(x, -65536, 65536)) * detail::kUnitsPerPixelX;
  mouse.y = static_cast<int32_t>(std::clamp(y, -65536, 65536));
  detail::Clamp(mouse);
}

void MouseMoveBy(int dx, int dy) {
  detail::Mouse& mouse = detail::M().mouse;
  dx = std::clamp(dx, -65536, 65536);
  dy = std::clamp(dy, -65536, 65536);
  mouse.x += detail::Scaled(dx * detail::kUnitsPerPixelX, mouse.hSpeed, mouse.restX);
  mouse.y += detail::Scaled(dy, mouse.vSpeed, mouse.restY);
  detail::Clamp(mouse);
}

void MouseSetButtons(uint8_t buttons) { detail::M().mouse.buttons = buttons & 7; }

uint8_t MouseButtons() { return detail::M().mouse.buttons; }

void MousePosition(int& x, int& y) {
  const detail::Mouse& mouse = detail::M().mouse;
  // Whole pixels, rounded down as the library's own shift does.
  x = static_cast<int>(mouse.x >= 0 ? mouse.x / detail::kUnitsPerPixelX
                                    : -((-mouse.x + detail::kUnitsPerPixelX - 1) / detail::kUnitsPerPixelX));
  y = static_cast<int>(mouse.y);
}

}  // namespace pc
