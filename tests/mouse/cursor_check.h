// Helpers of the mouse tests: graphics over a plain background, the cursor as it
// must look on the screen, and the driver's speeds read back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace cursorcheck {

constexpr uint8_t kBackground = 200;

// Graphics in mode 0x101 on the default card (a mouse driver), the screen in kBackground.
class OnBackground : public ::testing::Test {
 protected:
  void SetUp() override;
};

// The 12 x 14 screen rectangle at (x, y) as it shows the arrow drawn over `under`.
std::vector<uint8_t> ArrowOver(const std::vector<uint8_t>& under);

// The card's 12 x 14 rectangle at (x, y).
std::vector<uint8_t> CursorRect(int x, int y);

struct Speeds {
  uint16_t horizontal, vertical, threshold;
};
Speeds DriverSpeeds();  // driver function 0x1B

}  // namespace cursorcheck
