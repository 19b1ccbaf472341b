/*
 * Checks that screens and rectangles saved to image files hold exactly the expected bytes and load
 * back to the same pixels. A file is a four-byte header, width then height with the low byte
 * first, followed by one byte a pixel. The tests start graphics on an emulated card, put known
 * bytes in video memory or in a file, run one library call and compare the result byte by byte.
 * Screens are first filled with a value that shows which pixels the call left alone. The last test
 * covers files that cannot be opened, where the library shows an error window and waits for a key.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "support/files.h"
#include "support/error_window.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::Card;
using testsupport::ReadFile;
using testsupport::WriteFile;

std::string File(const char* name) { return testsupport::OwnFile(name); }

// A byte pattern that differs between neighbours, rows and banks.
uint8_t Pattern(size_t i) { return static_cast<uint8_t>(i * 7 + i / 640 + i / 65536 * 3); }

// Writes video memory as one flat array, without selecting banks, so the count must stay within
// the card's memory. The pattern's extra terms matter at row and bank starts: byte 65536 would
// equal byte 0 by the factor 7 alone, but comes out as 105.
void FillPattern(size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) pc::VideoMemory()[i] = Pattern(i);
}

// Builds the expected header independently of the library: 640 x 480 becomes the bytes 0x80, 0x02,
// 0xE0, 0x01.
std::vector<uint8_t> Header(uint16_t w, uint16_t h) {
  return {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8)};
}

// Graphics starts once per program: each mode on each card is a test of its own.
struct ScreenMode { uint16_t mode, w, h; };
class ScreenFiles : public ::testing::TestWithParam<std::tuple<Card, ScreenMode>> {};

TEST_P(ScreenFiles, ScreenSavedHoldsItsSizeAndBytesAndLoadsBackIdentical) {
  const auto [card, screen] = GetParam();
  testsupport::StartGraphics(screen.mode, testsupport::MachineWith(card));
  const size_t bytes = size_t{screen.w} * screen.h;
  FillPattern(bytes);
  ASSERT_EQ(SaveScreen(File("screen.bmp").c_str()), 0);
  std::vector<uint8_t> expected = Header(screen.w, screen.h);
  expected.insert(expected.end(), pc::VideoMemory(), pc::VideoMemory() + bytes);
  EXPECT_EQ(ReadFile(File("screen.bmp")), expected);

  // Wipes all of video memory, not just the visible part, so that the loaded pixels cannot be
  // leftovers and the byte just past the screen is known to be 0.
  std::memset(pc::VideoMemory(), 0, pc::VideoMemorySize());
  ScreenDirty = 0;
  ASSERT_EQ(LoadScreen(File("screen.bmp").c_str()), 0);
  EXPECT_EQ(ScreenDirty, 1);
  EXPECT_EQ(std::vector<uint8_t>(pc::VideoMemory(), pc::VideoMemory() + bytes),
            std::vector<uint8_t>(expected.begin() + 4, expected.end()));
  EXPECT_EQ(pc::VideoMemory()[bytes], 0) << "nothing past the screen";
  std::remove(File("screen.bmp").c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScreenFiles,
    ::testing::Combine(::testing::ValuesIn(testsupport::kCards),
                       ::testing::Values(ScreenMode{0x101, 640, 480}, ScreenMode{0x100, 640, 400},
                                         ScreenMode{0x13, 320, 200})),
    [](const auto& info) {
      // Test names must be unique, and the height tells the three modes apart where the width
      // would not, since 640 occurs twice.
      return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param).h);
    });

class BitmapCards : public ::testing::TestWithParam<Card> {};

TEST_P(BitmapCards, RectanglesAcrossABankBoundaryKeepTheirRowsExactly) {
  // Row 102 enters the second bank at x 256; (200, 100, 100, 5) crosses it inside,
  // (0, 100, 640, 3) is the whole width, (0, 101, 100, 4) lies wholly left of it.
  struct Case { int16_t x, y, w, h, toX, toY; };
  testsupport::StartGraphics(0x101, testsupport::MachineWith(GetParam()));
  // The second rectangle crosses a boundary when loaded too: 2 * 65536 = 204 * 640 + 512, so in
  // row 204 it has 12 pixels before the boundary and 88 after. The third, saved from one bank, is
  // loaded with its rows 100 and 101 in the first bank and 102 and 103 in the second.
  for (auto [x, y, w, h, toX, toY] :
       {Case{0, 100, 640, 3, 0, 300}, Case{200, 100, 100, 5, 500, 203}, Case{0, 101, 100, 4, 300, 100}}) {
    FillPattern(640 * 480);
    const std::vector<uint8_t> rect = testsupport::ScreenRect(x, y, w, h);
    ASSERT_EQ(SaveBitmap(x, y, w, h, File("rect.bmp").c_str()), 0);
    std::vector<uint8_t> expected = Header(w, h);
    expected.insert(expected.end(), rect.begin(), rect.end());
    EXPECT_EQ(ReadFile(File("rect.bmp")), expected) << x << "," << y;

    testsupport::FillScreen(0);
    ScreenDirty = 0;
    ASSERT_EQ(LoadBitmap(toX, toY, File("rect.bmp").c_str()), 0);
    EXPECT_EQ(ScreenDirty, 1);
    EXPECT_EQ(testsupport::ScreenRect(toX, toY, w, h), rect) << x << "," << y;
    // The pattern contains zeros, which look the same as the cleared screen, so only the
    // rectangle's nonzero bytes are counted.
    EXPECT_EQ(testsupport::LitPixels().size(), std::count_if(rect.begin(), rect.end(), [](uint8_t b) { return b; }))
        << "only the rectangle is drawn";
  }
  std::remove(File("rect.bmp").c_str());
}

TEST_P(BitmapCards, AScreenFileThatEndsInsideABankLoadsItsBytesAndStillProgramsEveryBank) {
  // 100,000 pixel bytes: the first bank whole, the second one in part, then nothing.
  testsupport::StartGraphics(0x101, testsupport::MachineWith(GetParam()));
  std::vector<uint8_t> file = Header(640, 480);
  for (size_t i = 0; i < 100000; ++i) file.push_back(Pattern(i));
  WriteFile(File("part.bmp"), file);
  testsupport::FillScreen(255);
  // Reset after the start and the fill, so that only the window calls made by the load are
  // counted.
  pc::ResetCallCounts();
  ASSERT_EQ(LoadScreen(File("part.bmp").c_str()), 0);
  // 640 * 480 = 307,200 bytes take up four whole banks and part of a fifth, although the file's
  // pixels end in the second.
  EXPECT_EQ(pc::CallCount(0x10, 0x4F05), 5u) << "one window call a bank";
  EXPECT_EQ(WriteBank, 4 * BankStep);
  std::vector<uint8_t> expected(file.begin() + 4, file.end());
  // Pads the expected screen with the fill value, since pixels beyond the file's end must keep
  // what they had.
  expected.resize(640 * 480, 255);
  EXPECT_EQ(std::vector<uint8_t>(pc::VideoMemory(), pc::VideoMemory() + 640 * 480), expected);
  std::remove(File("part.bmp").c_str());
}

INSTANTIATE_TEST_SUITE_P(Cards, BitmapCards, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

class BitmapFiles : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartGraphics(0x101); }
  void TearDown() override {
    // A test makes at most one of these files; removing a missing one merely fails, and the result
    // is ignored.
    for (const char* name : {"a.bmp", "small.bmp", "short.bmp"}) std::remove(File(name).c_str());
  }
};

TEST_F(BitmapFiles, ASmallScreenFileFillsTheTopOfALargerScreenAsItsRows) {
  std::vector<uint8_t> file = Header(320, 200);
  // Values run from 1 to 250, so no file byte can be mistaken for the fill of 255.
  for (int i = 0; i < 64000; ++i) file.push_back(static_cast<uint8_t>(1 + i % 250));
  WriteFile(File("small.bmp"), file);
  testsupport::FillScreen(255);
  ASSERT_EQ(LoadScreen(File("small.bmp").c_str()), 0);
  EXPECT_EQ(std::vector<uint8_t>(pc::VideoMemory(), pc::VideoMemory() + 64000),
            std::vector<uint8_t>(file.begin() + 4, file.end()));
  // The 64,000 bytes are laid out at the screen's width, not the file's 320: they fill 64,000 /
  // 640 = 100 rows, so row 100 is the first one untouched.
  EXPECT_EQ(testsupport::VideoPixel(0, 100), 255);
  EXPECT_EQ(testsupport::VideoPixel(639, 479), 255);
}

TEST_F(BitmapFiles, AShortFileDrawsOnlyTheBytesItHolds) {
  // 10 x 4 promised, 25 bytes there: two rows and half of the third.
  std::vector<uint8_t> file = Header(10, 4);
  for (int i = 0; i < 25; ++i) file.push_back(static_cast<uint8_t>(i + 1));
  WriteFile(File("short.bmp"), file);
  testsupport::FillScreen(200);
  // The place is chosen so that the rectangle's second row, screen row 102, crosses into the
  // second bank at x 256, with six pixels before it and four after.
  ASSERT_EQ(LoadBitmap(250, 101, File("short.bmp").c_str()), 0);
  std::vector<uint8_t> expected(40, 200);
  // Replaces the first 25 of the 40 expected pixels; the other 15 keep the fill of 200.
  std::copy(file.begin() + 4, file.end(), expected.begin());
  EXPECT_EQ(testsupport::ScreenRect(250, 101, 10, 4), expected);
}

TEST_F(BitmapFiles, SavingASmallRectangleReplacesALargerFile) {
  WriteFile(File("a.bmp"), std::vector<uint8_t>(5000, 9));
  ASSERT_EQ(SaveBitmap(5, 5, 10, 10, File("a.bmp").c_str()), 0);
  // The 4 header bytes and 100 pixels; a file not cut on opening would still have 5000.
  EXPECT_EQ(ReadFile(File("a.bmp")).size(), 104u);
}

TEST_F(BitmapFiles, QueriesReadTheHeaderAndCountWholeImages) {
  struct Case { std::vector<uint8_t> header; size_t body; uint16_t width, height, planes; };
  // The count is the pixel bytes divided by width times height, rounded down: 600 / 200 and 650 /
  // 200 both give 3. A zero side gives 0 instead of a division by zero, and a file of two bytes
  // has its width but reads as height 0.
  for (const Case& c : {Case{Header(20, 10), 600, 20, 10, 3}, Case{Header(20, 10), 650, 20, 10, 3},
                        Case{Header(640, 480), 307200, 640, 480, 1}, Case{Header(0, 10), 100, 0, 10, 0},
                        Case{Header(20, 0), 100, 20, 0, 0}, Case{{7, 0}, 0, 7, 0, 0},
                        Case{Header(2, 2), 4, 2, 2, 1}}) {  // 8 bytes: the header is no image
    std::vector<uint8_t> file = c.header;
    file.resize(file.size() + c.body, 1);
    WriteFile(File("a.bmp"), file);
    EXPECT_EQ(BitmapWidth(File("a.bmp").c_str()), c.width) << c.body;
    EXPECT_EQ(BitmapHeight(File("a.bmp").c_str()), c.height) << c.body;
    EXPECT_EQ(BitmapPlanes(File("a.bmp").c_str()), c.planes) << c.width << "x" << c.height << " + " << c.body;
  }
}

TEST_F(BitmapFiles, MissingOrUncreatableFilesReportAndTouchNothing) {
  struct Case { int which; const char* message; int16_t result; };
  const char* notFound = "Bitmap file not found...";
  for (auto [which, message, result] :
       {Case{0, notFound, -1}, Case{1, notFound, -1}, Case{2, notFound, 0}, Case{3, notFound, 0}, Case{4, notFound, 0},
        Case{5, "Bitmap file not created...", -1}, Case{6, "Bitmap file not saved...", -1}}) {
    // Clears the previous case's message, so the text found below comes from this call.
    testsupport::FillScreen(0);
    // The key has to be waiting before the call, because the error window takes one before the
    // call returns.
    pc::PushKey(' ', 0x39);
    const char* missing = "no_such.bmp";
    // The folder does not exist, so the file cannot be created.
    const char* uncreatable = "no_such_dir/out.bmp";
    int16_t got = 0;
    switch (which) {
      case 0: got = LoadScreen(missing); break;
      case 1: got = LoadBitmap(0, 0, missing); break;
      case 2: got = static_cast<int16_t>(BitmapWidth(missing)); break;
      case 3: got = static_cast<int16_t>(BitmapHeight(missing)); break;
      case 4: got = static_cast<int16_t>(BitmapPlanes(missing)); break;
      case 5: got = SaveScreen(uncreatable); break;
      case 6: got = SaveBitmap(0, 0, 10, 10, uncreatable); break;
    }
    EXPECT_EQ(got, result) << which;
    EXPECT_EQ(pc::KeysWaiting(), 0) << which << ": the error window took the key";
    EXPECT_EQ(testsupport::ErrorMessageOnScreen(), message) << which;
  }
}

}  // namespace
