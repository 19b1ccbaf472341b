/*
 * Checks that text printed with PrintXYSave can be undone by RestoreImage, byte for byte and
 * without losing heap, and that empty text ends the program.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

std::vector<uint8_t> Screen() { return std::vector<uint8_t>(pc::VideoMemory(), pc::VideoMemory() + 640 * 480); }

// Neighbours differ by 7 modulo 251, so a capture put back a pixel or a row off would not compare
// equal.
void FillPattern() {
  uint8_t* v = pc::VideoMemory();
  for (int i = 0; i < 640 * 480; ++i) v[i] = static_cast<uint8_t>(i * 7 % 251);
}

TEST(SavedText, RestoreImagePutsTheScreenBackWithAnySpacing) {
  testsupport::StartGraphics(0x101);
  for (int8_t spacing : {1, 0}) {
    FillPattern();
    const std::vector<uint8_t> before = Screen();
    const uint32_t heap = platform::FarCoreLeft();
    CharSpacing = spacing;
    Sprite saved{};
    // Across the first bank boundary (row 102 at x 256) to make the capture honest.
    EXPECT_EQ(PrintXYSave(200, 95, saved, "Score %d", 42), 8);
    EXPECT_EQ(saved.width, 8 * (8 + spacing));
    EXPECT_EQ(saved.height, 14);
    EXPECT_EQ(saved.planes, 1);
    EXPECT_EQ(saved.x, 200);
    EXPECT_EQ(saved.y, 95);
    EXPECT_EQ(TextX, 200 + 8 * (8 + spacing));
    // Without a visible change here, the comparison after RestoreImage would prove nothing.
    EXPECT_NE(Screen(), before);
    RestoreImage(saved);
    EXPECT_EQ(saved.planes, 0);
    EXPECT_EQ(Screen(), before) << int(spacing);
    EXPECT_EQ(platform::FarCoreLeft(), heap);
  }
}

TEST(SavedText, EmptyTextAsksForNoCaptureAndEndsTheProgram) {
  testsupport::StartGraphics(0x101);
  // The fatal error window waits for a key before it exits with code 2.
  pc::PushKey(' ', 0x39);
  Sprite saved{};
  EXPECT_EXIT(PrintXYSave(10, 10, saved, "%s", ""), ::testing::ExitedWithCode(2), "");
}

}  // namespace
