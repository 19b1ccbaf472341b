#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen_reading.h"
#include "support/forwarding_frontend.h"
#include "support/glyphs.h"
#include "support/golden.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

constexpr uint8_t kOld = 77;
constexpr char kMessage[] = "Palette file not found...";

class Errors : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartGraphics(0x101);
    testsupport::FillScreen(kOld);
    TextX = 11;
    TextY = 22;
    DrawColor = 33;
    BackColor = 44;
    TitleColor = 55;
  }
  void ExpectStateKept() {
    EXPECT_EQ(TextX, 11);
    EXPECT_EQ(TextY, 22);
    EXPECT_EQ(DrawColor, 33);
    EXPECT_EQ(BackColor, 44);
    EXPECT_EQ(TitleColor, 55);
  }
};

using testsupport::GlyphRows;

// The window of MessageWindow(50, 100, 261, 53, "ERROR"): frame x 44..316, rows 84..158.
// The golden picture was taken once from the headless front end and checked by eye.
TEST_F(Errors, ErrorWindowMatchesItsGoldenPicture) {
  pc::PushKey(' ', 0x39);
  ShowError(kMessage, 1);
  EXPECT_TRUE(testsupport::MatchesGoldenPicture("tests/text/golden/error_window.png", 40, 80, 290, 85));
  EXPECT_EQ(textcheck::CountColour(0, 0, 640, 480, kOld), 640 * 480 - 273 * 75);
  EXPECT_EQ(testsupport::CellRows(68, 120, 14, ErrorTextColor), GlyphRows('P'));
  EXPECT_EQ(testsupport::CellRows(68 + 24 * 9, 120, 14, ErrorTextColor), GlyphRows('.'));
  EXPECT_EQ(testsupport::VideoPixel(60, 110), ErrorBackColor);
  // "ERROR" centred: plate from x 50 + (261 - 49) / 2 = 156, row 85.
  EXPECT_EQ(testsupport::CellRows(156, 85, 14, ErrorTitleColor), GlyphRows('E'));
  ExpectStateKept();
}

TEST_F(Errors, KindsOtherThanOneAndTwoReturnAtOnce) {
  for (uint8_t kind : {0, 3, 255}) {
    pc::PushKey('x', 0x2D);
    ShowError(kMessage, kind);
    EXPECT_EQ(pc::KeysWaiting(), 1) << int(kind);
    platform::ReadKeyNoEcho();
    ExpectStateKept();
  }
}

TEST_F(Errors, KindOneWaitsForOneKey) {
  pc::PushKey('x', 0x2D);
  pc::PushKey('y', 0x15);
  ShowError(kMessage, 1);
  EXPECT_EQ(pc::KeysWaiting(), 1);
  ExpectStateKept();
}

// A log has no screen to read: headless runs also write the window as one line.
TEST_F(Errors, HeadlessRunsWriteEachWindowToStderrAsOneLine) {
  for (uint8_t kind : {1, 3}) {
    pc::PushKey(' ', 0x39);
    ::testing::internal::CaptureStderr();
    ShowError("Bad file\nname", kind);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ERROR: Bad file name\n") << int(kind);
    if (kind != 1) platform::ReadKeyNoEcho();
  }
  // The machine's code page 866 becomes UTF-8: letters, a box-drawing line, a sign.
  pc::PushKey(' ', 0x39);
  ::testing::internal::CaptureStderr();
  ShowError("\x8F\xAE\xAB \xE1\xAF\xE0\xA0\xA9\xE2 \xC4 \xFC" "1", 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ERROR: Пол спрайт ─ №1\n");
  EXPECT_EXIT(
      {
        pc::PushKey(' ', 0x39);
        ShowError("No memory to buffer", 2);
      },
      ::testing::ExitedWithCode(2), "FATAL: No memory to buffer\n");
}

// A message too long for the screen: what falls off the right edge is dropped,
// nothing lands on other rows (the text itself wraps at the edge as all text does).
TEST_F(Errors, WindowPastTheRightEdgeDrawsOnlyItsOwnRows) {
  const std::string message(80, 'M');
  pc::PushKey(' ', 0x39);
  ShowError(message.c_str(), 1);
  EXPECT_EQ(textcheck::CountColour(0, 0, 640, 84, kOld), 640 * 84);
  EXPECT_EQ(textcheck::CountColour(0, 159, 640, 480, kOld), 640 * 321);
  EXPECT_EQ(textcheck::CountColour(44, 84, 640, 159, kOld), 0);
  EXPECT_EQ(testsupport::CellRows(3, 134, 14, ErrorTextColor), GlyphRows('M'));
}

// One character: the title plate is wider than the client and overhangs it evenly.
TEST_F(Errors, OneCharacterMessageKeepsItsTitleOnThePlate) {
  pc::PushKey(' ', 0x39);
  ShowError("!", 1);
  // Client 45 wide, plate 49: title from x 50 - 2 = 48.
  EXPECT_EQ(testsupport::CellRows(48, 85, 14, ErrorTitleColor), GlyphRows('E'));
  EXPECT_EQ(textcheck::CountColour(0, 0, 44, 480, ErrorTitleColor), 0);
  EXPECT_EQ(textcheck::CountColour(0, 98, 640, 480, ErrorTitleColor), 0);
}

// Tells on the way out which title the window showed, the mode and whether the
// shutdown report was printed; the death tests match it on standard error.
class ExitReport : public testsupport::ForwardingFrontend {
 public:
  ExitReport(pc::Frontend* inner, int titleX) : ForwardingFrontend(inner), titleX_(titleX) {}
  void OnExit(int code) override {
    const char* title = testsupport::CellRows(titleX_, 85, 14, ErrorTitleColor) == GlyphRows('F')   ? "FATAL"
                        : testsupport::CellRows(titleX_, 85, 14, ErrorTitleColor) == GlyphRows('E') ? "ERROR"
                                                                                                  : "none";
    const bool shutdown = pc::ConsoleText().find("normal shutdown") != std::string::npos;
    std::fprintf(stderr, "exit %d, title %s, mode %x, shutdown %s\n", code, title, pc::CurrentMode(),
                 shutdown ? "yes" : "no");
    inner_->OnExit(code);
  }

 private:
  int titleX_;
};

constexpr char kFatal[] = "No memory to buffer";
constexpr int kFatalTitleX = 50 + ((19 + 4) * 9 - 49) / 2;

TEST_F(Errors, FatalKindEndsInTextModeWithExitCodeTwo) {
  EXPECT_EXIT(
      {
        ExitReport report(pc::CurrentFrontend(), kFatalTitleX);
        pc::SetFrontend(&report);
        pc::PushKey(' ', 0x39);
        ShowError(kFatal, 2);
      },
      ::testing::ExitedWithCode(2), "exit 2, title FATAL, mode 3, shutdown yes");
}

// Only a keystroke confirms the end: with a button held and no key the program
// waits on the keyboard until the input script runs out.
TEST_F(Errors, FatalKindIgnoresTheMouse) {
  EXPECT_EXIT(
      {
        ExitReport report(pc::CurrentFrontend(), kFatalTitleX);
        pc::SetFrontend(&report);
        pc::MouseSetButtons(1);
        ShowError(kFatal, 2);
      },
      ::testing::ExitedWithCode(99), "title FATAL, mode 101, shutdown no");
}

}  // namespace
