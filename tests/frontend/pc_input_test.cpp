// A front end's keys and pointer as the PC's keyboard buffer and mouse driver.
#include "zelmora/platform/frontend/pc_input.h"

#include <gtest/gtest.h>

#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace pc::frontend {
namespace {

class PcInputTest : public ::testing::Test {
 protected:
  void SetUp() override { Configure({}); }

  // The keystrokes in the buffer, as (character, scan) words, emptying it.
  static std::vector<uint16_t> Taken() {
    std::vector<uint16_t> keys;
    while (KeysWaiting() > 0) {
      const uint8_t c = platform::ReadKeyNoEcho();
      keys.push_back(static_cast<uint16_t>(c << 8 | (c == 0 ? platform::ReadKeyNoEcho() : 0)));
    }
    return keys;
  }

  PcInput input_;
};

TEST_F(PcInputTest, APressGivesOneKeystrokeAndTheHostsOwnRepeatGivesNone) {
  input_.Key(Key::KeyA, true, false, kShift, 0);
  input_.Key(Key::KeyA, true, true, kShift, 30000);  // the host repeating the held key
  input_.Key(Key::ArrowUp, true, false, 0, 40000);
  input_.Key(Key::ShiftLeft, true, false, kShift, 50000);  // no keystroke, and the arrow no longer repeats
  EXPECT_EQ(Taken(), (std::vector<uint16_t>{'A' << 8, 0x0048}));
  input_.Repeat(0, 40000 + kRepeatDelayMicros + 5 * kRepeatPeriodMicros);
  EXPECT_TRUE(Taken().empty());
}

TEST_F(PcInputTest, TheHeldKeyRepeatsOnThePcsScheduleUntilTheBufferIsFull) {
  input_.Key(Key::ArrowUp, true, false, 0, 0);
  input_.Repeat(0, kRepeatDelayMicros + 2 * kRepeatPeriodMicros);
  EXPECT_EQ(Taken().size(), 4u);  // the press and three repeats
  input_.Repeat(0, kRepeatDelayMicros + 100 * kRepeatPeriodMicros);
  EXPECT_EQ(KeysWaiting(), 16);  // the rest are dropped, as the BIOS drops them
  Taken();
  input_.Key(Key::ArrowUp, false, false, 0, 0);
  input_.Repeat(0, kRepeatDelayMicros + 200 * kRepeatPeriodMicros);
  EXPECT_EQ(KeysWaiting(), 0);
}

// The picture of a 320x200 screen lies 640x400 big at (100, 50): two host pixels make one.
TEST_F(PcInputTest, PointerMotionIsScaledToScreenPixelsAndStartsAfreshWhereItReenters) {
  MouseMoveTo(100, 100);
  const Size screen{320, 200};
  const Rect dest{100, 50, 640, 400};
  input_.Motion(300, 300, screen, dest);  // the first position only sets where motion counts from
  input_.Motion(320, 290, screen, dest);  // 10 pixels right, 5 up
  input_.Motion(321, 290, screen, dest);  // half a pixel, kept for the next move
  input_.Motion(322, 291, screen, dest);
  input_.PointerLost();
  input_.Motion(10, 10, screen, dest);  // re-entering far away moves nothing
  RegisterBlock regs{};
  regs.ax = 0x0003;
  platform::Interrupt(0x33, regs);
  EXPECT_EQ(regs.cx, 4 * 111);  // driver units: quarter pixels across
  EXPECT_EQ(regs.dx, 95);
}

TEST_F(PcInputTest, ButtonsSetTheirBitsAndLosingTheFocusReleasesThem) {
  input_.Button(1, true);
  input_.Button(2, true);
  input_.Button(1, false);
  EXPECT_EQ(MouseButtons(), 2);
  input_.Button(4, true);
  EXPECT_EQ(MouseButtons(), 6);
  input_.FocusLost();
  EXPECT_EQ(MouseButtons(), 0);
}

}  // namespace
}  // namespace pc::frontend
