// View rectangles, PIX rectangles in them, and pictures larger than a small screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/error_window.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::OwnFile;
using testsupport::ScreenRect;

// `frames` pictures of w x h behind one header; byte (x, y) of frame f is (x + 2y + 50f) % 200 + 1.
std::vector<uint8_t> PixFile(uint16_t w, uint16_t h, int frames) {
  // The header is width, then height, low byte first: 100 x 50 gives 100, 0, 50, 0.
  std::vector<uint8_t> file = {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(h),
                               static_cast<uint8_t>(h >> 8)};
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) file.push_back(static_cast<uint8_t>((x + 2 * y + 50 * f) % 200 + 1));
  return file;
}

// Must stay the same formula as in PixFile. Its values run from 1 to 200, so a picture byte is
// never the cleared screen's 0 nor the margin colour 222.
uint8_t PixByte(int x, int y, int f) { return static_cast<uint8_t>((x + 2 * y + 50 * f) % 200 + 1); }

struct ModeView { uint16_t mode, width, height; };
class DefaultView : public ::testing::TestWithParam<ModeView> {};

TEST_P(DefaultView, EveryModeSetMakesTheWholeScreenTheView) {
  const ModeView m = GetParam();
  pc::MachineConfig machine;
  machine.card.hasMode100 = m.mode != 0x100 || m.height == 400;
  testsupport::StartGraphics(m.mode, machine);
  EXPECT_EQ(PcxView.x, 0);
  EXPECT_EQ(PcxView.y, 0);
  EXPECT_EQ(PcxView.width, m.width);
  EXPECT_EQ(PcxView.height, m.height);
}

// Test names carry the mode in decimal and the height: mode 0x101 gives "257_480".
INSTANTIATE_TEST_SUITE_P(Modes, DefaultView,
                         ::testing::Values(ModeView{0x101, 640, 480}, ModeView{0x100, 640, 400}, ModeView{0x13, 320, 200}),
                         [](const auto& info) { return std::to_string(info.param.mode) + "_" + std::to_string(info.param.height); });

class Views : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartGraphics(0x101);
    testsupport::FillScreen(0);
  }
  void TearDown() override { std::remove(path_.c_str()); }
  // The returned pointer belongs to path_, which lives as long as the fixture, so it can go
  // straight into a load call.
  const char* Write(const std::vector<uint8_t>& bytes) {
    testsupport::WriteFile(path_, bytes);
    return path_.c_str();
  }
  const std::string path_ = OwnFile("in.pix");
};

TEST_F(Views, SetViewCutsTheSizeToTheScreen) {
  struct Case { int16_t x, y; uint16_t w, h, keptW, keptH; };
  // The second case keeps 640 - 600 = 40 columns and 480 - 450 = 30 rows. A start past the screen
  // keeps nothing, and a negative start is neither moved nor cut.
  for (auto c : {Case{10, 20, 100, 50, 100, 50}, Case{600, 450, 100, 50, 40, 30}, Case{0, 0, 65535, 65535, 640, 480},
                 Case{700, 500, 10, 10, 0, 0}, Case{-10, -10, 30, 30, 30, 30}}) {
    // Starting from ones shows up a field that SetView fails to write, even where 0 is expected.
    ViewRect view{1, 1, 1, 1};
    SetView(c.x, c.y, c.w, c.h, view);
    EXPECT_EQ(view.x, c.x);
    EXPECT_EQ(view.y, c.y);
    EXPECT_EQ(view.width, c.keptW) << c.x;
    EXPECT_EQ(view.height, c.keptH) << c.y;
  }
}

TEST_F(Views, ClearViewFillsTheViewWithBackColorAndKeepsDrawColor) {
  ViewRect view;
  SetView(250, 100, 20, 5, view);  // row 102 crosses into the second bank at x 256
  BackColor = 77;
  DrawColor = 5;
  ClearView(view);
  EXPECT_EQ(ScreenRect(250, 100, 20, 5), std::vector<uint8_t>(100, 77));
  // SetUp left the screen at 0, so exactly 20 * 5 lit pixels means that nothing outside the view
  // was touched. The bank edge lies inside it: 102 * 640 + 256 = 65,536.
  EXPECT_EQ(testsupport::LitPixels().size(), 100u);
  EXPECT_EQ(DrawColor, 5);
}

TEST_F(Views, PixFramesAreReadFromTheirPlaceAndMarginsFilledWithBackColor) {
  // fromX and fromY are the picture position expected in the view's corner; columns and rows say
  // how much of the view the picture covers, the rest being margin. In the second case 100 - 70 =
  // 30 columns and 50 - 30 = 20 rows are left; in the third the start is pulled back to 100 - 8 =
  // 92 and 50 - 8 = 42.
  struct Case { uint16_t sx, sy, frame; ViewRect view; uint16_t fromX, fromY, columns, rows; };
  // Two 100 x 50 frames: frame 1 starts at byte 5,004.
  const Case cases[] = {
      {10, 5, 1, {20, 30, 60, 40}, 10, 5, 60, 40},    // wholly inside the picture
      {70, 30, 0, {250, 100, 50, 30}, 70, 30, 30, 20},  // right and bottom margins, across a bank
      {150, 60, 1, {0, 0, 20, 20}, 92, 42, 8, 8},     // a start past the picture: its last 8 columns and rows
      {100, 50, 0, {5, 5, 10, 10}, 100, 50, 0, 0},    // at the picture's end: all margin
  };
  for (const Case& c : cases) {
    testsupport::FillScreen(0);
    BackColor = 222;
    DrawColor = 9;
    ASSERT_EQ(LoadPixView(c.sx, c.sy, c.frame, c.view, Write(PixFile(100, 50, 2))), 0);
    std::vector<uint8_t> expected;
    for (int y = 0; y < c.view.height; ++y)
      for (int x = 0; x < c.view.width; ++x)
        expected.push_back(x < c.columns && y < c.rows ? PixByte(c.fromX + x, c.fromY + y, c.frame) : 222);
    EXPECT_EQ(ScreenRect(c.view.x, c.view.y, c.view.width, c.view.height), expected) << c.sx << "," << c.sy;
    EXPECT_EQ(testsupport::LitPixels().size(), expected.size()) << "nothing outside the view";
    EXPECT_EQ(DrawColor, 9);
  }
}

TEST_F(Views, EmptyOrShortPixFilesLeaveNoHoleInTheView) {
  BackColor = 222;
  // A picture of width or height 0 has nothing to show: the view is all margin.
  for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}}) {
    testsupport::FillScreen(0);
    // The file is the 4-byte header alone, since PixFile adds no pixels when either side is 0.
    ASSERT_EQ(LoadPixView(0, 0, 0, {4, 4, 6, 6}, Write(PixFile(static_cast<uint16_t>(w), static_cast<uint16_t>(h), 1))), 0);
    EXPECT_EQ(ScreenRect(4, 4, 6, 6), std::vector<uint8_t>(36, 222)) << w << "x" << h;
  }
  // Frame 3 of a file with one: the rows find no bytes and stay as they were.
  testsupport::FillScreen(0);
  // Frame 3 would start at byte 4 + 3 * 100 = 304 of a 104-byte file. The 6 x 6 view lies within
  // the picture's 10 x 10, so no margin is due either.
  ASSERT_EQ(LoadPixView(0, 0, 3, {4, 4, 6, 6}, Write(PixFile(10, 10, 1))), 0);
  EXPECT_EQ(ScreenRect(4, 4, 6, 6), std::vector<uint8_t>(36, 0));
}

TEST_F(Views, AMissingPixFileIsReported) {
  // The key is queued before the call, and the empty queue afterwards shows that the error path
  // took it.
  pc::PushKey(' ', 0x39);
  EXPECT_EQ(LoadPixView(0, 0, 0, PcxView, OwnFile("missing.pix").c_str()), -1);
  EXPECT_EQ(pc::KeysWaiting(), 0);
  EXPECT_EQ(testsupport::ErrorMessageOnScreen(), "Bitmap file not found...");
}

TEST(SmallScreen, AScreenSizedPictureShowsItsTopLeftOnTheSmallestMode) {
  testsupport::StartGraphics(0x13);
  std::vector<uint8_t> file(128, 0);
  // PCX header fields: maker 10, version 5, run-length coding, 8 bits per pixel, one plane.
  file[0] = 10, file[1] = 5, file[2] = 1, file[3] = 8, file[65] = 1;
  // The last column is 0x027F = 639 and the last row 0x01DF = 479, both counted from 0; a line
  // takes 0x0280 = 640 bytes.
  file[8] = 0x7F, file[9] = 2, file[10] = 0xDF, file[11] = 1, file[66] = 0x80, file[67] = 2;  // 640 x 480
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) file.push_back(static_cast<uint8_t>((x / 3 + y) % 190));
  // Byte 12 announces the palette of 256 * 3 = 768 bytes that ends the file.
  file.push_back(12);
  file.resize(file.size() + 768, 40);
  const std::string path = OwnFile("big.pcx");
  testsupport::WriteFile(path, file);
  EXPECT_EQ(ReadPcxHeader(path.c_str()), PcxLongLines);
  ASSERT_EQ(LoadPcx(path.c_str()), 0);
  // One flag gathers 64,000 comparisons, so a wrong picture gives one failure instead of
  // thousands.
  bool same = true;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) same &= testsupport::VideoPixel(x, y, 320) == (x / 3 + y) % 190;
  EXPECT_TRUE(same);
  EXPECT_EQ(pc::VideoMemory()[64000], 0) << "nothing past the 320 x 200 screen";
  std::remove(path.c_str());
}

}  // namespace
