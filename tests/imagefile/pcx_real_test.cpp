// Pictures written by real encoders load and convert as their own decoders show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "pcx_tools.h"
#include "support/files.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

using imagefilecheck::Encoder;
using imagefilecheck::Picture;

// The colours and band are handed on to MakePicture. The last shape is 61 columns and 20 rows
// larger than the 640 x 480 screen.
struct Shape { const char* name; int width, height, colours, band; };
// Odd and even widths, smaller and larger than the screen, many colours and long runs.
constexpr Shape kShapes[] = {
    {"odd", 37, 23, 200, 1}, {"runs", 64, 40, 12, 70}, {"screen", 640, 480, 256, 3}, {"larger", 701, 500, 90, 130}};

// The screen pixel's colour at 6 bits against the decoder's 8-bit colour.
bool SameColour(uint8_t index, const uint8_t* rgb) {
  // The library's palette has 6 bits a colour part, so the decoder's 8-bit value loses its two low
  // bits first: 255 becomes 63 and 130 becomes 32.
  return std::equal(LibraryPalette + 3 * index, LibraryPalette + 3 * index + 3, rgb,
                    [](uint8_t ours, uint8_t theirs) { return ours == theirs >> 2; });
}

// How many pixels of the w x h top-left part of `picture` differ from `at(x, y)`'s colour.
template <typename At>
int Mismatches(const Picture& picture, int w, int h, At at) {
  // Colours are compared and not indices, so an encoder may number its palette in any order.
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) wrong += !SameColour(at(x, y), picture.At(x, y));
  return wrong;
}

class RealEncoders : public ::testing::TestWithParam<Encoder> {
 protected:
  // Mode 0x101 gives the 640 x 480 screen that the limits in the tests below are written for.
  void SetUp() override { testsupport::StartGraphics(0x101); }
};

TEST_P(RealEncoders, PicturesLoadAsTheToolDecodesThem) {
  for (const Shape& shape : kShapes) {
    const std::string pcx = testsupport::OwnFile(std::string(shape.name) + ".pcx");
    ASSERT_TRUE(imagefilecheck::Encode(GetParam(), imagefilecheck::MakePicture(shape.width, shape.height, shape.colours, shape.band), pcx));
    // The tool's own decoding is the reference, not the picture handed to the encoder.
    const Picture decoded = imagefilecheck::Decode(GetParam(), pcx);
    ASSERT_EQ(decoded.width, shape.width) << shape.name;
    const bool larger = shape.width > 640 || shape.height > 480;
    // The 701 x 500 picture is too wide, too tall and too long in its lines all at once; of these
    // remarks the long lines are the one returned. It is a remark and not a refusal, so the load
    // below still succeeds.
    EXPECT_EQ(ReadPcxHeader(pcx.c_str()), larger ? PcxLongLines : 0) << shape.name;

    testsupport::FillScreen(0);
    // These globals choose the picture's pixel that lands in the view's corner, and they keep
    // their values between loads, so they are set back for each shape.
    PcxSrcX = PcxSrcY = 0;
    ASSERT_EQ(LoadPcx(pcx.c_str()), 0) << shape.name;
    // Only the part that fits is compared: 701 x 500 is cut to 640 x 480.
    const int w = std::min(shape.width, 640), h = std::min(shape.height, 480);
    EXPECT_EQ(Mismatches(decoded, w, h, [](int x, int y) { return testsupport::VideoPixel(x, y); }), 0) << shape.name;
    EXPECT_TRUE(std::equal(LibraryPalette, LibraryPalette + 768, pc::Dac())) << shape.name;
    if (w < 640) {
      EXPECT_EQ(testsupport::VideoPixel(w, 0), 0) << shape.name << ": nothing right of the picture";
    }
    if (h < 480) {
      EXPECT_EQ(testsupport::VideoPixel(0, h), 0) << shape.name << ": nothing below the picture";
    }
    std::remove(pcx.c_str());
  }
}

TEST_P(RealEncoders, PixFilesHoldEveryCodedLineWhole) {
  for (const Shape& shape : kShapes) {
    const std::string pcx = testsupport::OwnFile(std::string(shape.name) + ".pcx");
    const std::string pix = testsupport::OwnFile(std::string(shape.name) + ".pix");
    ASSERT_TRUE(imagefilecheck::Encode(GetParam(), imagefilecheck::MakePicture(shape.width, shape.height, shape.colours, shape.band), pcx));
    const Picture decoded = imagefilecheck::Decode(GetParam(), pcx);
    const std::vector<uint8_t> header = testsupport::ReadFile(pcx);
    // Bytes 66 and 67 of the header hold the stored line length, low byte first. It may be longer
    // than the width, as when a 37-pixel line is padded to 38 bytes.
    const int lineBytes = header[66] | header[67] << 8;
    ASSERT_GE(lineBytes, shape.width);

    ASSERT_EQ(PcxToPix(pcx.c_str(), pix.c_str()), 0) << shape.name;
    const std::vector<uint8_t> file = testsupport::ReadFile(pix);
    // The PIX file keeps the padding and is not cut to the screen, so its size follows from the
    // stored line length and the full height.
    ASSERT_EQ(file.size(), 4u + static_cast<size_t>(lineBytes) * shape.height) << shape.name;
    EXPECT_EQ(file[0] | file[1] << 8, lineBytes);
    EXPECT_EQ(file[2] | file[3] << 8, shape.height);
    // Rows are found by the stored line length while x stops at the real width, which skips the
    // padding. The colours are looked up in LibraryPalette, so the conversion must have taken over
    // the file's palette too.
    EXPECT_EQ(Mismatches(decoded, shape.width, shape.height,
                         [&](int x, int y) { return file[4 + static_cast<size_t>(y) * lineBytes + x]; }),
              0)
        << shape.name;
    std::remove(pcx.c_str());
    std::remove(pix.c_str());
  }
}

TEST_P(RealEncoders, ATrueColourPictureIsRefusedWithoutAMessage) {
  const std::string pcx = testsupport::OwnFile("truecolour.pcx");
  ASSERT_TRUE(imagefilecheck::EncodeTrueColour(GetParam(), imagefilecheck::MakePicture(300, 20, 3000, 1), pcx));
  // The palette is copied first to show that a refused file leaves it as it was.
  const std::vector<uint8_t> palette(LibraryPalette, LibraryPalette + 768);
  // True colour is stored here as 8 bits in several planes, so it passes the bits check and fails
  // on the planes.
  EXPECT_EQ(ReadPcxHeader(pcx.c_str()), PcxNotOnePlane);
  // On a blank screen even a message window would leave lit pixels.
  testsupport::FillScreen(0);
  EXPECT_EQ(LoadPcx(pcx.c_str()), -2);
  EXPECT_TRUE(testsupport::LitPixels().empty()) << "no picture and no message window";
  EXPECT_EQ(std::vector<uint8_t>(LibraryPalette, LibraryPalette + 768), palette);
  std::remove(pcx.c_str());
}

INSTANTIATE_TEST_SUITE_P(Tools, RealEncoders, ::testing::ValuesIn(imagefilecheck::kEncoders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
