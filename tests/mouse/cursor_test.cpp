// The cursor: made hidden at mode set, drawn and taken off on request, kept
// alive by the key polls, and never wiping what was drawn over it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cursor_check.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

namespace {

using cursorcheck::ArrowOver;
using cursorcheck::CursorRect;
using cursorcheck::kBackground;
using testsupport::ScreenRect;

class Cursor : public cursorcheck::OnBackground {
 protected:
  // The driver's pointer moved to (x, y) and seen by a poll.
  static void MoveTo(int x, int y) {
    pc::MouseMoveTo(x, y);
    MouseUpdate();
  }
  // What CursorRect gives wherever no cursor is drawn.
  const std::vector<uint8_t> plain_ = std::vector<uint8_t>(MouseWidth * MouseHeight, kBackground);
};

TEST_F(Cursor, MouseInitMakesTheCursorButLeavesTheScreenAsItWas) {
  // A pattern instead of the plain fill: neighbours differ by 7 across and 3 down, modulo 256, so
  // pixels put back in the wrong place would show.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pc::VideoMemory()[y * 640 + x] = static_cast<uint8_t>(x * 7 + y * 3);
  const std::vector<uint8_t> before(pc::VideoMemory(), pc::VideoMemory() + 640 * 480);
  // The mode set in SetUp has already made the cursor, so it is released first; the second call
  // finds none.
  ASSERT_EQ(MouseDone(), 0);
  EXPECT_EQ(MouseDone(), MouseAbsent);
  EXPECT_EQ(MouseInit(), 0);
  EXPECT_EQ(MousePresent, 1);
  EXPECT_EQ(MouseVisible, 0);
  EXPECT_EQ(std::memcmp(pc::VideoMemory(), before.data(), before.size()), 0);
  EXPECT_EQ(CursorSprite.width, MouseWidth);
  EXPECT_EQ(CursorSprite.height, MouseHeight);
  EXPECT_EQ(CursorSprite.pixels, CursorImage);
  EXPECT_GT(CursorSprite.hashSize, 0);
  EXPECT_EQ(CursorBack.planes, 2);
}

TEST_F(Cursor, MouseDoneGivesBackTheCursorsBlocksAndSetsTheSpeedsTo64) {
  // Function 0x1A sets the speeds. 10 and 20 differ from 64, so the values read back below must
  // come from MouseDone.
  RegisterBlock regs{};
  regs.ax = 0x001A;
  regs.bx = 10;
  regs.cx = 20;
  regs.dx = 77;  // the double-speed threshold, which MouseDone keeps
  platform::Interrupt(0x33, regs);
  // Measured while the cursor holds its blocks: MouseDone must free some, and MouseInit must come
  // back to exactly this figure, so that a pair of calls leaks nothing.
  const uint32_t held = platform::FarCoreLeft();
  ASSERT_EQ(MouseDone(), 0);
  const cursorcheck::Speeds speeds = cursorcheck::DriverSpeeds();
  EXPECT_EQ(speeds.horizontal, 64);
  EXPECT_EQ(speeds.vertical, 64);
  EXPECT_EQ(speeds.threshold, 77);
  EXPECT_EQ(MousePresent, 0);
  EXPECT_EQ(CursorSprite.pixels, nullptr);
  EXPECT_GT(platform::FarCoreLeft(), held);
  ASSERT_EQ(MouseInit(), 0);
  EXPECT_EQ(platform::FarCoreLeft(), held);
}

TEST_F(Cursor, ShowDrawsTheArrowOnceAndHideTakesItOff) {
  MoveTo(300, 200);
  EXPECT_EQ(CursorRect(300, 200), plain_);
  MouseShow();
  EXPECT_EQ(MouseVisible, 1);
  EXPECT_EQ(CursorRect(300, 200), ArrowOver(plain_));
  MouseShow();  // a second show would save the arrow as its background
  MouseHide();
  EXPECT_EQ(CursorRect(300, 200), plain_);
  EXPECT_EQ(MouseVisible, 0);
  // The bar changes the pixels after the hide, so a second hide that restored the saved background
  // again would put 200 back over 0x2A.
  DrawColor = 0x2A;
  Bar(300, 200, 12, 14);
  MouseHide();  // hidden: nothing is taken off
  EXPECT_EQ(CursorRect(300, 200), std::vector<uint8_t>(MouseWidth * MouseHeight, 0x2A));
}

TEST_F(Cursor, MouseCursorHidesShowsOrDrawsByItsCode) {
  MoveTo(50, 60);
  MouseCursor(7);
  EXPECT_EQ(MouseVisible, 0);
  MouseCursor(5);
  EXPECT_EQ(CursorRect(50, 60), ArrowOver(plain_));
  MouseCursor(0);
  EXPECT_EQ(CursorRect(50, 60), plain_);
  // Only the flag changes here. Code 0 has just taken the arrow off, so the arrow checked next
  // must have been drawn by 255 itself.
  MouseVisible = 1;  // 255 draws whatever MouseVisible says
  MouseCursor(255);
  EXPECT_EQ(CursorRect(50, 60), ArrowOver(plain_));
  EXPECT_EQ(MouseVisible, 1);
  MouseHide();
  ASSERT_EQ(MouseVisible, 0);
  MouseCursor(255);  // from the hidden state it shows the cursor, and says so
  EXPECT_EQ(CursorRect(50, 60), ArrowOver(plain_));
  EXPECT_EQ(MouseVisible, 1);
  MouseHide();
  EXPECT_EQ(CursorRect(50, 60), plain_) << "a cursor that counts as shown is taken off again";
}

TEST_F(Cursor, ABarOverTheCursorSurvivesItsMoveAndTheCursorComesBackOnTop) {
  MoveTo(300, 200);
  MouseShow();
  MouseUpdate();
  DrawColor = 7;
  Bar(295, 205, 30, 4);  // across the arrow's middle rows
  MoveTo(400, 300);
  std::vector<uint8_t> barred = plain_;
  // The bar covers y 205 to 208, which are rows 5 to 8 of a cursor at y 200, and x 295 to 324,
  // which takes in all 12 columns. The other rows must show the old background again.
  for (int r = 5; r < 9; ++r)
    for (int c = 0; c < MouseWidth; ++c) barred[r * MouseWidth + c] = 7;
  EXPECT_EQ(CursorRect(300, 200), barred);
  EXPECT_EQ(ScreenRect(295, 205, 5, 4), std::vector<uint8_t>(20, 7));
  EXPECT_EQ(CursorRect(400, 300), ArrowOver(plain_));

  Bar(400, 300, 12, 14);  // over the cursor where it stands
  MouseUpdate();          // no motion: ScreenDirty brings it back on top
  EXPECT_EQ(CursorRect(400, 300), ArrowOver(std::vector<uint8_t>(MouseWidth * MouseHeight, 7)));
  EXPECT_EQ(ScreenDirty, 0);
  // The hide must uncover the bar's 7, not 200: the redraw has to save what lies under the cursor
  // afresh.
  MouseHide();
  EXPECT_EQ(CursorRect(400, 300), std::vector<uint8_t>(MouseWidth * MouseHeight, 7));
}

TEST_F(Cursor, KeyPollsMoveTheCursorAndReportHeldButtonsUnlessAKeyWaits) {
  MouseShow();
  pc::MouseMoveTo(500, 100);
  // No MouseUpdate here: the poll itself must move the cursor, though it has no key or button to
  // report.
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(CursorRect(500, 100), ArrowOver(plain_));
  pc::MouseSetButtons(3);
  EXPECT_EQ(ReadKey(), 3);
  pc::PushKey('a', 0x1E);
  EXPECT_EQ(ReadKey(), 'a');
  // A key without a character comes back as 256 plus its scan code: 256 + 72 = 328.
  pc::PushKey(0, 72);
  EXPECT_EQ(ReadKey(), 328);
  // Both keys are used up but the buttons are still held, so WaitKey returns their value instead
  // of blocking.
  EXPECT_EQ(WaitKey(), 3);
}

TEST_F(Cursor, ShutdownAfterTheCursorWasShownAndMovedFindsTheHeapWhole) {
  MouseShow();
  // 470 lies beyond 466, the last y at which 14 rows fit into 480, so this move also runs into the
  // screen's limit.
  MoveTo(600, 470);
  MouseHide();
  MouseShow();
  DiagnosticMode = 1;
  SetVideoMode(3);
  EXPECT_NE(pc::ConsoleText().find("normal shutdown"), std::string::npos) << pc::ConsoleText();
  EXPECT_EQ(MousePresent, 0);
}

// The click flag follows the numeric value of the button byte, not the buttons.
TEST_F(Cursor, MouseClickIsSetWhenTheButtonByteGrows) {
  struct Case { uint8_t from, to, click; };
  // From 2 to 1 a new button goes down, yet the value falls and no click is set; from 1 to 3 it
  // grows and one is.
  const Case cases[] = {{0, 1, MouseClicked}, {1, 3, MouseClicked}, {2, 1, 0}, {1, 0, 0}, {3, 2, 0}, {0, 4, MouseClicked}, {2, 2, 0}};
  for (const Case& c : cases) {
    pc::MouseSetButtons(c.from);
    MousePoll();
    // The first poll sets the starting byte and may raise the flag itself, as from 0 to 1, so the
    // flag is cleared before the poll under test.
    MouseClick = 0;
    pc::MouseSetButtons(c.to);
    EXPECT_EQ(MousePoll(), c.to);
    EXPECT_EQ(MouseClick, c.click) << int{c.from} << " to " << int{c.to};
    EXPECT_EQ(MouseLastButtons, c.to);
  }
}

// The limits are the screen's size less the cursor's: 640 - 12 = 628 and 480 - 14 = 466. The
// expected speeds equal width / 5 and height / 6 in whole numbers: 320 / 5 = 64 and 200 / 6 = 33.
struct ModeCase {
  uint16_t mode;
  int maxX, maxY;
  uint16_t hSpeed, vSpeed;
};
// GoogleTest finds this by the argument's namespace, so it must stay beside ModeCase; failures
// then name the mode in hex instead of dumping the struct's bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << std::hex << c.mode; }

// Not built on OnBackground, since each case starts its own mode.
class CursorInMode : public ::testing::TestWithParam<ModeCase> {};
INSTANTIATE_TEST_SUITE_P(Modes, CursorInMode,
                         ::testing::Values(ModeCase{0x101, 628, 466, 128, 80}, ModeCase{0x100, 628, 386, 128, 66},
                                           ModeCase{0x13, 308, 186, 64, 33}));

TEST_P(CursorInMode, TheWholeArrowStaysOnTheScreenAndTheSpeedsFollowTheScreen) {
  const ModeCase& c = GetParam();
  testsupport::StartGraphics(c.mode);
  const cursorcheck::Speeds speeds = cursorcheck::DriverSpeeds();
  EXPECT_EQ(speeds.horizontal, c.hSpeed);
  EXPECT_EQ(speeds.vertical, c.vSpeed);
  // Far outside on both axes, first beyond the bottom right and then beyond the top left, so that
  // each limit is met.
  pc::MouseMoveTo(5000, 5000);
  MousePoll();
  EXPECT_EQ(MouseX, c.maxX);
  EXPECT_EQ(MouseY, c.maxY);
  pc::MouseMoveTo(-40, -40);
  MousePoll();
  EXPECT_EQ(MouseX, 0);
  EXPECT_EQ(MouseY, 0);
}

}  // namespace
