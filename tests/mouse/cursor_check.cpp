/*
 * Puts a plain picture on the screen, works out in memory how the arrow must look over a given
 * background, and reads the card's pixels and the driver's speeds back to compare.
 */
#include "cursor_check.h"

#include "support/graphics.h"
#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

namespace cursorcheck {

void OnBackground::SetUp() {
  testsupport::StartGraphics(0x101);
  testsupport::FillScreen(kBackground);
}

std::vector<uint8_t> ArrowOver(const std::vector<uint8_t>& under) {
  std::vector<uint8_t> out = under;
  for (std::size_t i = 0; i < out.size() && i < sizeof CursorImage; ++i) {
    // Zero bytes of the image are transparent.
    if (CursorImage[i] != 0) out[i] = CursorImage[i];
  }
  return out;
}

std::vector<uint8_t> CursorRect(int x, int y) { return testsupport::ScreenRect(x, y, MouseWidth, MouseHeight); }

Speeds DriverSpeeds() {
  RegisterBlock regs{};
  regs.ax = 0x001B;
  platform::Interrupt(0x33, regs);
  return {regs.bx, regs.cx, regs.dx};
}

}  // namespace cursorcheck
