// The mouse driver of interrupt 0x33: presence, limits, speeds and buttons.
#include <gtest/gtest.h>

#include "machine_calls.h"
#include "zelmora/platform/pc.h"

namespace {

using platformcheck::Call;

struct Position {
  uint16_t buttons, x, y;
};

// Function 3 answers in BX, CX and DX. The x comes in quarter pixels and has to be divided by 4 to
// give a screen column.
Position Poll() {
  const RegisterBlock regs = Call(0x33, 0x0003);
  return {regs.bx, regs.cx, regs.dx};
}

TEST(MouseDriver, ResetReportsTheDriverOrItsAbsence) {
  for (bool present : {true, false}) {
    pc::MachineConfig machine;
    machine.mousePresent = present;
    pc::Configure(machine);
    EXPECT_EQ(Call(0x33, 0x0000).ax != 0, present);
    // These calls are made with and without a driver: they have to be counted even when nobody
    // answers them.
    Call(0x33, 0x0002);
    Call(0x33, 0x0003);
    EXPECT_EQ(pc::CallCount(0x33, 0x0000), 1u);
    EXPECT_EQ(pc::CallCount(0x33, 0x0002), 1u);
    EXPECT_EQ(pc::CallCount(0x33, 0x0003), 1u);
  }
}

TEST(MouseDriver, ThePositionStaysInsideTheLimitsLastSet) {
  struct Case {
    int toX, toY;      // screen pixels
    uint16_t x, y;     // driver units: quarter pixels across
  };
  pc::Configure({});
  Call(0x33, 0x0000);
  Call(0x33, 0x0007, 0, 40, 4 * 628);  // pixels 10..628 across
  Call(0x33, 0x0008, 0, 5, 466);
  // Limits apply in driver units after scaling. Pixel 639 would be 2556 and is held at 4 * 628 =
  // 2512; pixel -50 would be -200 and is held at 40.
  const Case cases[] = {{100, 200, 400, 200}, {0, 0, 40, 5}, {639, 479, 2512, 466}, {-50, 9999, 40, 466}};
  for (const Case& c : cases) {
    pc::MouseMoveTo(c.toX, c.toY);
    const Position p = Poll();
    EXPECT_EQ(p.x, c.x) << c.toX;
    EXPECT_EQ(p.y, c.y) << c.toY;
  }
  // New limits pull the position in at once; limits given the wrong way round are swapped.
  Call(0x33, 0x0008, 0, 300, 100);
  // The last case left y at 466. It has to read 300 without any motion in between.
  EXPECT_EQ(Poll().y, 300);
  pc::MouseMoveTo(0, 0);
  EXPECT_EQ(Poll().y, 100);
}

TEST(MouseDriver, MotionIsScaledByTheSpeedsAndTheyReadBack) {
  struct Case {
    uint16_t h, v;
    int dx, dy;
    int unitsX, unitsY;
  };
  // A speed of 64 is the neutral one, four units per pixel across and one down. At 128 across, 10
  // pixels give 10 * 4 * 128 / 64 = 80 units; at 33 down, 64 pixels give 33.
  const Case cases[] = {{64, 64, 10, 10, 40, 10}, {128, 80, 10, 8, 80, 10}, {32, 32, -10, -10, -20, -5},
                        {0, 64, 100, 0, 0, 0},    {64, 33, 0, 64, 0, 33}};
  for (const Case& c : cases) {
    pc::Configure({});
    Call(0x33, 0x0000);
    Call(0x33, 0x0007, 0, 0, 2556);
    Call(0x33, 0x0008, 0, 0, 479);
    Call(0x33, 0x001A, c.h, c.v, 77);
    const RegisterBlock speeds = Call(0x33, 0x001B);
    EXPECT_EQ(speeds.bx, c.h);
    EXPECT_EQ(speeds.cx, c.v);
    EXPECT_EQ(speeds.dx, 77);
    pc::MouseMoveTo(300, 200);
    pc::MouseMoveBy(c.dx, c.dy);
    const Position p = Poll();
    EXPECT_EQ(p.x, 1200 + c.unitsX) << c.h << " " << c.dx;
    EXPECT_EQ(p.y, 200 + c.unitsY) << c.v << " " << c.dy;
  }
}

TEST(MouseDriver, SlowMotionAddsUpInsteadOfBeingLost) {
  pc::Configure({});
  Call(0x33, 0x0000);
  Call(0x33, 0x0008, 0, 0, 199);
  Call(0x33, 0x001A, 64, 16, 64);  // a quarter unit per pixel down
  pc::MouseMoveTo(0, 50);
  // Each step is worth 16 / 64 of a unit, so eight make 2 and y goes from 50 to 52. Dropping the
  // fraction at each step would leave it at 50.
  for (int i = 0; i < 8; ++i) pc::MouseMoveBy(0, 1);
  EXPECT_EQ(Poll().y, 52);
}

TEST(MouseDriver, ButtonsAreReportedInBitsAndResetKeepsThem) {
  pc::Configure({});
  Call(0x33, 0x0000);
  pc::MouseSetButtons(5);
  EXPECT_EQ(Poll().buttons, 5);
  Call(0x33, 0x0000);
  EXPECT_EQ(Poll().buttons, 5);
  pc::MouseSetButtons(0xFA);
  // 0xFA ends in the bits 010. Only the three button bits are kept, which leaves 2.
  EXPECT_EQ(Poll().buttons, 2);
}

}  // namespace
