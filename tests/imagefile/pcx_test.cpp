// PCX and PIX files made byte by byte: header checks, runs, windows and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/error_window.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::OwnFile;
using testsupport::ReadFile;
using testsupport::ScreenRect;
using testsupport::WriteFile;

// A PCX file as our reader sees it: the header fields, the coded data, the palette.
struct Pcx {
  // The defaults are values the header check accepts, so a test changes just the field it is
  // about.
  uint8_t manufacturer = 10, version = 5, encoding = 1, bits = 8, planes = 1;
  uint16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0, bytesPerLine = 0;
  std::vector<uint8_t> data;
  // When false, both the marker byte and the 768 colour bytes are left out.
  bool palette = true;

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> file;
    file.reserve(128 + data.size() + 769);
    file.resize(128, 0);
    file[0] = manufacturer, file[1] = version, file[2] = encoding, file[3] = bits, file[65] = planes;
    // Header words are stored low byte first, at the fixed offsets used below.
    auto word = [&](int at, uint16_t v) { file[at] = static_cast<uint8_t>(v), file[at + 1] = static_cast<uint8_t>(v >> 8); };
    word(4, xmin), word(6, ymin), word(8, xmax), word(10, ymax), word(66, bytesPerLine);
    file.insert(file.end(), data.begin(), data.end());
    if (palette) {
      // The marker 12 and 768 colour bytes form the last 769 bytes of the file.
      file.push_back(12);
      for (int i = 0; i < 768; ++i) file.push_back(PaletteByte(i));
    }
    return file;
  }
  // The bytes count down and start again every 256: byte 0 is 255 and byte 767 is 0, which the
  // reader's shift by 2 turns into 63 and 0.
  static uint8_t PaletteByte(int i) { return static_cast<uint8_t>(255 - i % 256); }
};

// A w x h picture of one-byte codes (values below 0xC0), pixel (x, y) = (x + 3y) % 150.
Pcx Plain(uint16_t w, uint16_t h, uint16_t bytesPerLine = 0) {
  Pcx pcx;
  // The header holds the last column and row, not the counts: a width of 20 is stored as 19.
  pcx.xmax = static_cast<uint16_t>(w - 1), pcx.ymax = static_cast<uint16_t>(h - 1);
  // 0 stands for lines without padding, so a stored length of 0 has to be set on the result
  // afterwards.
  pcx.bytesPerLine = bytesPerLine ? bytesPerLine : w;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < pcx.bytesPerLine; ++x) pcx.data.push_back(static_cast<uint8_t>((x + 3 * y) % 150));
  return pcx;
}

uint8_t PlainPixel(int x, int y) { return static_cast<uint8_t>((x + 3 * y) % 150); }

class PcxFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartGraphics(0x101);
    testsupport::FillScreen(0);
  }
  void TearDown() override {
    for (const std::string& path : {pcx_, pix_}) std::remove(path.c_str());
  }
  // Each call replaces the same file, and the returned pointer belongs to pcx_, so it stays valid
  // for the whole test.
  const char* Write(const Pcx& pcx) {
    WriteFile(pcx_, pcx.Bytes());
    return pcx_.c_str();
  }
  const std::string pcx_ = OwnFile("in.pcx");
  const std::string pix_ = OwnFile("out.pix");
};

TEST_F(PcxFiles, HeaderChecksGiveTheirCodesAndOnlyAcceptedFilesReplaceThePalette) {
  struct Case { const char* what; void (*edit)(Pcx&); int16_t code; };
  // Negative codes refuse the file; positive ones are remarks on a file that is still accepted.
  // Where several remarks apply, the case list shows the later one winning: ymin over xmin, and
  // long lines over all the others. The refusals instead stop at the first failed check, as with
  // bits before planes.
  const Case cases[] = {
      {"plain", [](Pcx&) {}, 0},
      {"manufacturer", [](Pcx& p) { p.manufacturer = 11; }, PcxNotPcx},
      {"version", [](Pcx& p) { p.version = 3; }, PcxNotVersion5},
      {"encoding", [](Pcx& p) { p.encoding = 0; }, PcxNotRunLength},
      {"bits", [](Pcx& p) { p.bits = 4; }, PcxNot8Bits},
      {"bits before planes", [](Pcx& p) { p.bits = 1, p.planes = 4; }, PcxNot8Bits},
      {"planes", [](Pcx& p) { p.planes = 3; }, PcxNotOnePlane},
      {"no palette marker", [](Pcx& p) { p.palette = false; }, PcxNoPalette},
      {"xmin", [](Pcx& p) { p.xmin = 2, p.xmax += 2; }, PcxXminSet},
      {"ymin", [](Pcx& p) { p.ymin = 2, p.ymax += 2; }, PcxYminSet},
      {"xmin and ymin", [](Pcx& p) { p.xmin = p.ymin = 1; }, PcxYminSet},
      {"wider", [](Pcx& p) { p.xmax = 640; }, PcxWider},
      {"taller", [](Pcx& p) { p.ymax = 480; }, PcxTaller},
      {"long lines", [](Pcx& p) { p.bytesPerLine = 642; }, PcxLongLines},
      {"all remarks", [](Pcx& p) { p.xmin = p.ymin = 1, p.xmax = 900, p.ymax = 900, p.bytesPerLine = 900; }, PcxLongLines},
      {"fields 65535", [](Pcx& p) { p.xmax = p.ymax = p.bytesPerLine = 65535; }, PcxLongLines},
  };
  for (const Case& c : cases) {
    Pcx pcx = Plain(20, 10);
    c.edit(pcx);
    // 1 is neither 63 nor 0, the values a loaded palette has at its two ends, so it shows whether
    // the palette was replaced.
    std::fill(LibraryPalette, LibraryPalette + 768, 1);
    EXPECT_EQ(ReadPcxHeader(Write(pcx)), c.code) << c.what;
    EXPECT_EQ(LibraryPalette[0], c.code < 0 ? 1 : Pcx::PaletteByte(0) >> 2) << c.what;
    EXPECT_EQ(LibraryPalette[767], c.code < 0 ? 1 : Pcx::PaletteByte(767) >> 2) << c.what;
  }
  EXPECT_EQ(ReadPcxHeader(OwnFile("missing.pcx").c_str()), PcxNotOpened);
  // The three bytes present pass the manufacturer, version and encoding checks; the bits field is
  // the first one missing.
  WriteFile(pcx_, {10, 5, 1});
  EXPECT_EQ(ReadPcxHeader(pcx_.c_str()), PcxNot8Bits) << "a file shorter than its header";
}

TEST_F(PcxFiles, TheExtentIsCountedFromTheCornerAndCutToTheCodedLine) {
  struct Case { uint16_t xmin, ymin, xmax, ymax, bytesPerLine, right, bottom; };
  // A picture from column 5 to 24 has its last column at 24 - 5 = 19. A header claiming 99 is cut
  // to 19 as well, because the line holds 20 bytes. The last case holds the 16-bit limits: the
  // line ends at 65534 while the bottom stays 65535.
  for (auto c : {Case{0, 0, 19, 9, 20, 19, 9}, Case{5, 3, 24, 12, 20, 19, 9}, Case{0, 0, 99, 9, 20, 19, 9},
                 Case{0, 0, 65535, 65535, 65535, 65534, 65535}}) {
    Pcx pcx = Plain(20, 10);
    pcx.xmin = c.xmin, pcx.ymin = c.ymin, pcx.xmax = c.xmax, pcx.ymax = c.ymax, pcx.bytesPerLine = c.bytesPerLine;
    ASSERT_GE(ReadPcxHeader(Write(pcx)), 0);
    EXPECT_EQ(PcxRight, c.right) << c.xmax;
    EXPECT_EQ(PcxBottom, c.bottom) << c.ymax;
    EXPECT_EQ(PcxLineLast, static_cast<uint16_t>(c.bytesPerLine - 1));
  }
}

TEST_F(PcxFiles, RunsCrossLineEndsAndThePaddingByteIsOnlyInThePixFile) {
  // 5 x 3 stored in lines of 6: a run of 9 fills line 0 and half of line 1.
  Pcx pcx;
  pcx.xmax = 4, pcx.ymax = 2, pcx.bytesPerLine = 6;
  pcx.data = {0xC9, 3, 4, 5, 6, 0xC6, 7};
  testsupport::FillScreen(200);
  ASSERT_EQ(LoadPcx(Write(pcx)), 0);
  // Column 5 keeps the background 200: the padding is decoded but not drawn.
  EXPECT_EQ(ScreenRect(0, 0, 6, 3), (std::vector<uint8_t>{3, 3, 3, 3, 3, 200, 3, 3, 3, 4, 5, 200, 7, 7, 7, 7, 7, 200}));
  ASSERT_EQ(PcxToPix(pcx_.c_str(), pix_.c_str()), 0);
  // The PIX header gives the stored 6 x 3, not the visible 5 x 3, and all 18 bytes follow.
  EXPECT_EQ(ReadFile(pix_), (std::vector<uint8_t>{6, 0, 3, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7}));
}

// Random mixes of one-pixel codes and runs (counts 0 to 63, any value), pictures
// from 1 to 640 wide and up to 120 lines (several file blocks), decoded as a plain
// reader would: every code's pixels one after another, cut into lines.
TEST_F(PcxFiles, RandomCodeStreamsDecodeAsTheirPixelsInLineOrder) {
  // The fixed seed gives the same pictures on every run, so a failing round can be repeated.
  std::mt19937 random(14);
  for (int round = 0; round < 40; ++round) {
    // The first 20 rounds stay within 40 columns, where a run of up to 63 can pass over more than
    // one line end.
    const uint16_t w = static_cast<uint16_t>(1 + random() % (round < 20 ? 40 : 640));
    const uint16_t h = static_cast<uint16_t>(1 + random() % 120);
    const uint16_t bytesPerLine = static_cast<uint16_t>(w + random() % 2);
    Pcx pcx;
    pcx.xmax = static_cast<uint16_t>(w - 1), pcx.ymax = static_cast<uint16_t>(h - 1), pcx.bytesPerLine = bytesPerLine;
    const int runShare = static_cast<int>(random() % 60);
    std::vector<uint8_t> pixels;
    // The last run may go past the picture's end; those extra pixels are not compared.
    while (pixels.size() < std::size_t{bytesPerLine} * h) {
      if (static_cast<int>(random() % 100) < runShare) {
        // A count of 0 is a code of two bytes that adds no pixels, and the reader must still step
        // over its value byte.
        const uint8_t count = static_cast<uint8_t>(random() % 64), value = static_cast<uint8_t>(random());
        pcx.data.push_back(static_cast<uint8_t>(0xC0 | count));
        pcx.data.push_back(value);
        pixels.insert(pixels.end(), count, value);
      } else {
        // A value below 0xC0 does not have both top bits set, so it is read as a pixel and not as
        // a run.
        pcx.data.push_back(static_cast<uint8_t>(random() % 0xC0));
        pixels.push_back(pcx.data.back());
      }
    }
    testsupport::FillScreen(200);
    ASSERT_EQ(LoadPcx(Write(pcx)), 0) << "round " << round;
    std::vector<uint8_t> expected;
    for (int y = 0; y < h; ++y) {
      const auto line = pixels.begin() + static_cast<std::ptrdiff_t>(y) * bytesPerLine;
      expected.insert(expected.end(), line, line + w);
      // One background pixel right of each line is expected too, to catch drawing past the width;
      // a 640-pixel line has no room for it.
      if (w < 640) expected.push_back(200);
    }
    ASSERT_EQ(ScreenRect(0, 0, std::min<int>(w + 1, 640), h), expected) << "round " << round << ": " << w << " x " << h;
  }
}

// Streams as photographs have them (a share of runs up to all, counts mostly 1 to 3,
// values of 0xC0 and up coded as runs of 1) and some long runs, decoded by a plain
// reader over every byte after the header, the palette's too, as the reader sees
// them: the PIX holds the first W x H pixels. Streams cut short, so that only the
// palette's bytes may complete the picture (a last palette byte of 0xC0 and up is
// a run code without its value), give -4 and no file when they do not.
TEST_F(PcxFiles, PhotographLikeStreamsConvertToTheirPixelsOrEndEarly) {
  std::mt19937 random(26);
  int shortOnes = 0;
  for (int round = 0; round < 80; ++round) {
    const uint16_t w = static_cast<uint16_t>(1 + random() % (round % 3 == 0 ? 17 : 700));
    const uint16_t h = static_cast<uint16_t>(1 + random() % 90);
    const std::size_t total = std::size_t{w} * h;
    const bool cut = round % 4 == 3;
    const std::size_t coded = cut ? total - std::min<std::size_t>(total, random() % 1540) : total + random() % 50;
    const int runShare = static_cast<int>(random() % 101);
    std::vector<uint8_t> file = Pcx{}.Bytes();
    file.resize(128);
    file[8] = static_cast<uint8_t>(w - 1), file[9] = static_cast<uint8_t>((w - 1) >> 8);
    file[10] = static_cast<uint8_t>(h - 1), file[11] = static_cast<uint8_t>((h - 1) >> 8);
    file[66] = static_cast<uint8_t>(w), file[67] = static_cast<uint8_t>(w >> 8);
    for (std::size_t given = 0; given < coded;) {
      const uint8_t value = static_cast<uint8_t>(random());
      if (value < 0xC0 && static_cast<int>(random() % 100) >= runShare) {
        file.push_back(value);
        ++given;
        continue;
      }
      const uint32_t pick = random() % 100;
      const uint32_t count = pick < 90 ? 1 + pick % 3 : pick < 95 ? random() % 64 : 17 + random() % 47;
      file.insert(file.end(), {static_cast<uint8_t>(0xC0 | count), value});
      given += count;
    }
    file.push_back(12);
    // A cut stream's palette gives one pixel a byte, and its last byte is a run code half the time.
    for (int i = 0; i < 768; ++i) file.push_back(static_cast<uint8_t>(cut ? random() % 0xC0 : random()));
    if (cut && random() % 2 == 0) file.back() = static_cast<uint8_t>(0xC0 | random());
    std::vector<uint8_t> pixels;
    for (std::size_t at = 128; at < file.size() && pixels.size() < total;) {
      const uint8_t c = file[at];
      if (c < 0xC0) {
        pixels.push_back(c), at += 1;
        continue;
      }
      if (at + 1 == file.size()) break;
      pixels.insert(pixels.end(), std::min<std::size_t>(c & 0x3F, total - pixels.size()), file[at + 1]);
      at += 2;
    }
    WriteFile(pcx_, file);
    std::remove(pix_.c_str());
    const std::string what = "round " + std::to_string(round) + ": " + std::to_string(w) + " x " + std::to_string(h) +
                             ", runs " + std::to_string(runShare) + "%";
    if (pixels.size() < total) {
      ++shortOnes;
      EXPECT_EQ(PcxToPix(pcx_.c_str(), pix_.c_str()), -4) << what;
      EXPECT_TRUE(ReadFile(pix_).empty()) << what;
      continue;
    }
    ASSERT_EQ(PcxToPix(pcx_.c_str(), pix_.c_str()), 0) << what;
    std::vector<uint8_t> expected{static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(h),
                                  static_cast<uint8_t>(h >> 8)};
    expected.insert(expected.end(), pixels.begin(), pixels.end());
    ASSERT_EQ(ReadFile(pix_), expected) << what;
  }
  EXPECT_GE(shortOnes, 5) << "the cut streams reach the short-picture rule";
}

// Pictures of over 16 MiB are converted from the file in blocks, not held in
// memory: the same bytes when whole, -4 and no file when cut short.
TEST_F(PcxFiles, PicturesTooLargeToHoldConvertTheSame) {
  constexpr uint16_t kSide = 4100;  // 16,810,000 bytes
  Pcx pcx;
  pcx.xmax = pcx.ymax = kSide - 1, pcx.bytesPerLine = kSide;
  std::vector<uint8_t> pixels;
  pixels.reserve(std::size_t{kSide} * kSide + 63);
  for (uint32_t i = 0; pixels.size() < std::size_t{kSide} * kSide; ++i) {
    const uint8_t count = static_cast<uint8_t>(1 + i % 63), value = static_cast<uint8_t>(i * 7);
    pcx.data.insert(pcx.data.end(), {static_cast<uint8_t>(0xC0 | count), value});
    pixels.insert(pixels.end(), count, value);
  }
  pixels.resize(std::size_t{kSide} * kSide);
  for (const bool cut : {false, true}) {
    Pcx file = pcx;
    if (cut) file.data.resize(file.data.size() / 2);
    std::remove(pix_.c_str());
    WriteFile(pcx_, file.Bytes());
    if (cut) {
      EXPECT_EQ(PcxToPix(pcx_.c_str(), pix_.c_str()), -4);
      EXPECT_TRUE(ReadFile(pix_).empty());
      continue;
    }
    ASSERT_EQ(PcxToPix(pcx_.c_str(), pix_.c_str()), 0);
    const std::vector<uint8_t> written = ReadFile(pix_);
    ASSERT_EQ(written.size(), 4 + pixels.size());
    EXPECT_EQ(written[0] | written[1] << 8, kSide);
    EXPECT_EQ(written[2] | written[3] << 8, kSide);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), written.begin() + 4)) << "the pixels in order";
  }
}

TEST_F(PcxFiles, RunsLongerThanALineFillTheLinesTheyCover) {
  // Lines of one byte: each run of 63 covers 63 lines, never more than the line buffer.
  Pcx pcx;
  pcx.xmax = 0, pcx.ymax = 99, pcx.bytesPerLine = 1;
  // The runs are 63 nines and 0xE5 - 0xC0 = 37 eights, which already make up the 100 lines. The
  // sevens are left over and must not appear.
  pcx.data = {0xFF, 9, 0xE5, 8, 0xFF, 7};
  ASSERT_EQ(LoadPcx(Write(pcx)), 0);
  std::vector<uint8_t> expected(63, 9);
  expected.resize(100, 8);
  EXPECT_EQ(ScreenRect(0, 0, 1, 100), expected);
  EXPECT_EQ(testsupport::VideoPixel(0, 100), 0);
  ASSERT_EQ(PcxToPix(pcx_.c_str(), pix_.c_str()), 0);
  EXPECT_EQ(ReadFile(pix_).size(), 104u) << "the last run is cut at the picture's end";
}

TEST_F(PcxFiles, TheWindowIsFittedAndTheStartPulledBackIntoThePicture) {
  struct Case { uint16_t srcX, srcY, keptX, keptY; };
  // The start can be at most 100 - 40 = 60 and 50 - 30 = 20, so larger values are pulled back
  // there, and (7, 3) stays. The globals are changed by the load itself.
  for (auto [srcX, srcY, keptX, keptY] : {Case{90, 45, 60, 20}, Case{7, 3, 7, 3}, Case{65000, 65000, 60, 20}}) {
    testsupport::FillScreen(0);
    PcxSrcX = srcX, PcxSrcY = srcY;
    ViewRect view;
    SetView(10, 20, 40, 30, view);
    ASSERT_EQ(LoadPcxView(view, Write(Plain(100, 50))), 0);
    EXPECT_EQ(PcxSrcX, keptX);
    EXPECT_EQ(PcxSrcY, keptY);
    std::vector<uint8_t> expected;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) expected.push_back(PlainPixel(keptX + x, keptY + y));
    EXPECT_EQ(ScreenRect(10, 20, 40, 30), expected) << srcX;
    // Pattern pixels of value 0 look like the blank screen, so they are taken off the expected
    // count.
    EXPECT_EQ(testsupport::LitPixels().size(),
              expected.size() - static_cast<size_t>(std::count(expected.begin(), expected.end(), 0)))
        << "nothing around the view";
  }
  // A view larger than the picture shows all of it once.
  testsupport::FillScreen(0);
  // The last case above left the start at (60, 20).
  PcxSrcX = PcxSrcY = 0;
  ASSERT_EQ(LoadPcx(Write(Plain(30, 4))), 0);
  EXPECT_EQ(testsupport::VideoPixel(29, 3), PlainPixel(29, 3));
  // x + 3y is at most 29 + 9 = 38 here, so the remainder by 150 is 0 at the corner alone.
  EXPECT_EQ(testsupport::LitPixels().size(), 30u * 4 - 1) << "pixel (0, 0) is colour 0";
}

TEST_F(PcxFiles, ThePaletteGoesToTheDacOnlyWhenAsked) {
  for (uint8_t send : {1, 0}) {
    // This puts 5 in the DAC before each load; the file's value there is 252 >> 2 = 63, so the two
    // cannot be mixed up.
    SetPalette(std::vector<uint8_t>(768, 5).data());
    PcxSetPalette = send;
    ASSERT_EQ(LoadPcx(Write(Plain(8, 8))), 0);
    // The library's copy takes the file's palette in both cases; the switch concerns the DAC.
    EXPECT_EQ(LibraryPalette[3], Pcx::PaletteByte(3) >> 2);
    EXPECT_EQ(pc::Dac()[3], send ? Pcx::PaletteByte(3) >> 2 : 5) << int{send};
  }
}

TEST_F(PcxFiles, BadFilesGetTheirResultAndDrawNothingOutsideTheView) {
  struct Case { const char* what; Pcx pcx; int16_t load, toPix; };
  Pcx longLines = Plain(8, 2, 30002);
  Pcx noLines = Plain(8, 2);
  noLines.bytesPerLine = 0;
  Pcx planes = Plain(8, 2);
  planes.planes = 3;
  Pcx noMarker = Plain(8, 2);
  noMarker.palette = false;
  Pcx cut = Plain(100, 80);
  cut.data.resize(100 * 5 + 37);  // five lines and a part, then the palette
  // 65,536 lines: the height is counted past 16 bits, so the lines there are a short picture.
  Pcx tallest = cut;
  tallest.ymax = 65535;
  // 0 bytes a line is 65,536 of them: here the one line is all there, wider than a PIX file holds.
  Pcx wholeWide;
  wholeWide.xmax = 7, wholeWide.bytesPerLine = 0;
  for (int i = 0; i < 65536 / 32; ++i) wholeWide.data.insert(wholeWide.data.end(), {0xE0, 9});
  const Case cases[] = {{"lines over 30,000 bytes", longLines, -3, 0},
                        {"bytes per line 0, two lines of 8 there", noLines, -3, -4},
                        {"three planes", planes, -2, -2},
                        {"no palette marker", noMarker, -2, -2},
                        {"picture ends early", cut, -4, -4},
                        {"ymax 65535, five lines and a part there", tallest, -4, -4},
                        {"one whole line of 65,536 bytes", wholeWide, -3, -2}};
  for (const Case& c : cases) {
    testsupport::FillScreen(0);
    const char* path = Write(c.pcx);
    // Only lines too long are reported; the window takes the key.
    if (c.load == -3) pc::PushKey(' ', 0x39);
    EXPECT_EQ(LoadPcx(path), c.load) << c.what;
    EXPECT_EQ(pc::KeysWaiting(), 0) << c.what;
    if (c.load == -3) {
      EXPECT_EQ(testsupport::ErrorMessageOnScreen(), "Too big PCX file...");
    }
    if (c.load == -2) {
      EXPECT_TRUE(testsupport::LitPixels().empty()) << c.what;
    }
    if (c.load == -4) {
      // The lines the file holds are drawn (and the palette's bytes as the lines after them).
      std::vector<uint8_t> rows;
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 100; ++x) rows.push_back(PlainPixel(x, y));
      EXPECT_EQ(ScreenRect(0, 0, 100, 5), rows);
      EXPECT_EQ(ScreenRect(0, 60, 100, 20), std::vector<uint8_t>(2000, 0));
    }
    std::remove(pix_.c_str());
    EXPECT_EQ(PcxToPix(path, pix_.c_str()), c.toPix) << c.what;
    if (c.toPix < 0) {
      EXPECT_TRUE(ReadFile(pix_).empty()) << c.what << ": no PIX file";
    }
  }
}

TEST_F(PcxFiles, MissingAndUncreatableFilesReport) {
  const std::string missing = OwnFile("missing.pcx");
  // LoadPcx gives the same -2 as for a refused header and shows no window, unlike PcxToPix below,
  // which reports the missing file.
  EXPECT_EQ(LoadPcx(missing.c_str()), -2) << "the header check finds no file first";
  EXPECT_TRUE(testsupport::LitPixels().empty());
  struct Case { bool missingPcx; int16_t result; const char* message; };
  for (auto [missingPcx, result, message] :
       {Case{true, -1, "PCX file not found..."}, Case{false, -3, "PIX file not created..."}}) {
    Write(Plain(8, 8));
    pc::PushKey(' ', 0x39);
    // The output path cannot be created in either case, so getting -1 for the missing PCX shows
    // that the input is opened first.
    EXPECT_EQ(PcxToPix(missingPcx ? missing.c_str() : pcx_.c_str(), OwnFile("no_dir/out.pix").c_str()), result);
    EXPECT_EQ(pc::KeysWaiting(), 0);
    EXPECT_EQ(testsupport::ErrorMessageOnScreen(), message);
  }
}

TEST(PcxMemory, NoRoomForTheLineBufferEndsTheProgram) {
  const std::string path = OwnFile("in.pcx");
  WriteFile(path, Plain(8, 8).Bytes());
  // The statement runs in a child process, since it ends the program. The file is written and
  // removed outside it, and the message is matched against what the child prints on standard
  // error.
  EXPECT_EXIT(
      {
        pc::MachineConfig machine;
        machine.heapBytes = 30000;  // TmpBuffer fits, the 32,000-byte line buffer does not
        testsupport::StartGraphics(0x101, machine);
        testsupport::ReportAndCloseErrorWindow();
        LoadPcx(path.c_str());
      },
      ::testing::ExitedWithCode(2), "<<message No memory on TMP_PCX buffer>>");
  std::remove(path.c_str());
}

}  // namespace
