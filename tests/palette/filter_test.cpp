#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/error_window.h"
#include "support/files.h"
#include "support/glyphs.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::ReadFile;

// The LibraryPalette entry nearest to the average of colours e and j, as the table holds it.
uint8_t Between(int e, int j) {
  const uint8_t* a = LibraryPalette + 3 * e;
  const uint8_t* b = LibraryPalette + 3 * j;
  // The sums are formed as int and halved downwards, so 63 and 0 average to 31.
  return MatchColor(static_cast<uint8_t>((a[0] + b[0]) >> 1), static_cast<uint8_t>((a[1] + b[1]) >> 1),
                    static_cast<uint8_t>((a[2] + b[2]) >> 1), LibraryPalette);
}

class Filter : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartGraphics(0x101);
    testsupport::FillScreen(0);
    FilterFileName = file_.c_str();
  }
  void TearDown() override {
    // A table left in memory would make the next InitFilter answer FilterPresent without touching
    // the file.
    FreeFilter();
    std::remove(file_.c_str());
  }
  const std::string file_ = testsupport::OwnFile("filter.ovl");
};

TEST_F(Filter, AFirstStartBuildsAndSavesTheTableAndALaterStartLoadsIt) {
  const uint32_t heap = platform::FarCoreLeft();
  ASSERT_EQ(InitFilter(), FilterBuilt);
  EXPECT_EQ(platform::FarCoreLeft(), heap - 65536);
  // The window stays: its title, the last block counter and "Saved OK.".
  EXPECT_EQ(testsupport::VideoPixel(160, 260), 220);
  EXPECT_EQ(testsupport::CellRows(290, 240, 14, 144), testsupport::GlyphRows('2'));
  EXPECT_EQ(testsupport::CellRows(308, 240, 14, 144), testsupport::GlyphRows('4'));
  EXPECT_EQ(testsupport::CellRows(360, 240, 14, 144), testsupport::GlyphRows('S'));
  EXPECT_EQ(DrawColor, 144);
  EXPECT_EQ(BackColor, 220);

  const std::vector<uint8_t> file = ReadFile(file_);
  ASSERT_EQ(file.size(), 65536u);
  for (int b = 0; b < 256; ++b) {
    for (int a = 0; a < 256; ++a) {
      // Two whites average to white, for which MatchColor returns the lowest white entry, 1. The
      // table holds 255 for this pair instead.
      const uint8_t expected = a == 255 && b == 255 ? 255 : Between(a, b);
      ASSERT_EQ(GetFilter(static_cast<uint8_t>(a), static_cast<uint8_t>(b)), expected) << a << "," << b;
      // The second colour selects the row of 256 bytes and the first the column, so the pair (7,
      // 200) lies at 200 * 256 + 7 = 51207.
      ASSERT_EQ(file[b * 256 + a], expected) << a << "," << b;
    }
  }
  EXPECT_EQ(GetFilter(255, 255), 255);
  EXPECT_EQ(GetFilter(36, 36), 36);

  EXPECT_EQ(InitFilter(), FilterPresent);
  FreeFilter();
  EXPECT_EQ(platform::FarCoreLeft(), heap);
  // The window from the build is still on the screen and has to go before the check that loading
  // draws nothing.
  testsupport::FillScreen(0);
  EXPECT_EQ(InitFilter(), FilterLoaded);
  EXPECT_TRUE(testsupport::LitPixels().empty()) << "a loaded table shows no window";
  EXPECT_EQ(GetFilter(7, 200), file[200 * 256 + 7]);
}

TEST_F(Filter, AFileThatNoLongerFitsThePaletteOrIsNotWholeIsRebuilt) {
  ASSERT_EQ(InitFilter(), FilterBuilt);
  const std::vector<uint8_t> built = ReadFile(file_);
  struct Case { const char* what; std::vector<uint8_t> file; bool changePalette; };
  std::vector<uint8_t> sampleWrong = built;
  // Flipping the lowest bit is sure to change the byte. The pair (249, 50) is one of those
  // InitFilter compares with the palette; (249, 51), altered below, is not.
  sampleWrong[50 * 256 + 249] ^= 1;
  std::vector<uint8_t> unsampledWrong = built;
  unsampledWrong[51 * 256 + 249] ^= 1;
  const Case cases[] = {{"palette changed", built, true},
                        {"a sample differs", sampleWrong, false},
                        {"short", std::vector<uint8_t>(built.begin(), built.begin() + 40000), false},
                        {"long", [&] { auto f = built; f.push_back(0); return f; }(), false}};
  for (const Case& c : cases) {
    testsupport::WriteFile(file_, c.file);
    // This changes the red of entry 50 by 32, and the same XOR after the checks restores it, so
    // the later cases meet the palette that their files were built for.
    if (c.changePalette) LibraryPalette[3 * 50] ^= 0x20;
    // Without this the table from the previous round would count as present and the new file would
    // not be read.
    FreeFilter();
    EXPECT_EQ(InitFilter(), FilterBuilt) << c.what;
    EXPECT_EQ(ReadFile(file_).size(), 65536u) << c.what;
    if (c.changePalette) LibraryPalette[3 * 50] ^= 0x20;
  }
  // Only the 84 samples decide: an entry outside them is taken as the file has it.
  testsupport::WriteFile(file_, unsampledWrong);
  FreeFilter();
  EXPECT_EQ(InitFilter(), FilterLoaded);
  EXPECT_EQ(GetFilter(249, 51), unsampledWrong[51 * 256 + 249]);
}

TEST_F(Filter, AnUnwritableFileIsReportedAndTheTableIsKept) {
  const std::string path = testsupport::OwnFile("no_dir/filter.ovl");
  FilterFileName = path.c_str();
  // The error window waits for a key, so one is queued beforehand; the empty queue afterwards
  // shows that it was taken.
  pc::PushKey(' ', 0x39);
  EXPECT_EQ(InitFilter(), FilterNotSaved);
  EXPECT_EQ(pc::KeysWaiting(), 0);
  EXPECT_EQ(testsupport::ErrorMessageOnScreen(), "Filter file not saved...");
  EXPECT_EQ(GetFilter(10, 20), Between(10, 20));
  EXPECT_EQ(InitFilter(), FilterPresent);
}

// The sprite only points at the vector's bytes, so the vector must outlive it and must not be
// resized meanwhile.
Sprite OnePlane(std::vector<uint8_t>& pixels, uint16_t w, uint8_t h, uint8_t shown) {
  Sprite sprite{};
  sprite.width = w, sprite.height = h, sprite.shownRows = shown, sprite.planes = 1, sprite.pixels = pixels.data();
  return sprite;
}

TEST_F(Filter, DoubleSizeDrawsEachPixelAndItsInBetweenColours) {
  ASSERT_EQ(InitFilter(), FilterBuilt);
  testsupport::FillScreen(0);
  // 3 x 3, the last row only a lower neighbour: 6 x 4 pixels at (250, 100), across a bank.
  std::vector<uint8_t> pixels = {10, 200, 36, 144, 5, 77, 90, 1, 250};
  Sprite sprite = OnePlane(pixels, 3, 3, 3);
  // An arbitrary colour that the drawing must leave as it was.
  DrawColor = 33;
  // Mode 0x101 is 640 pixels wide, so (255, 102) is byte 65535, the last of the first 64 KB bank,
  // and row 103 lies in the next.
  PutImageFilter2x(0, 250, 100, sprite);
  EXPECT_EQ(sprite.x, 250);
  EXPECT_EQ(sprite.y, 100);
  EXPECT_EQ(DrawColor, 33);
  std::vector<uint8_t> expected(24);
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 3; ++i) {
      const int p = j * 3 + i;
      const uint8_t a = pixels[p];
      // The last column's right neighbours are the next row's first pixels; past the
      // block's end its last byte stands in.
      const auto at = [&](int q) { return pixels[std::min(q, 8)]; };
      expected[2 * j * 6 + 2 * i] = a;
      expected[2 * j * 6 + 2 * i + 1] = GetFilter(at(p + 1), a);
      expected[(2 * j + 1) * 6 + 2 * i] = GetFilter(at(p + 3), a);
      expected[(2 * j + 1) * 6 + 2 * i + 1] = GetFilter(at(p + 4), a);
    }
  }
  EXPECT_EQ(testsupport::ScreenRect(250, 100, 6, 4), expected);
  // Just the 6 x 4 pixels are lit, so nothing was drawn outside the rectangle.
  EXPECT_EQ(testsupport::LitPixels().size(), 24u);
}

// Entry (a, b) is column a of row b, in either half of the table. The built table
// is symmetric, so only entries set apart from their mirror show a transposition.
TEST_F(Filter, SetFilterStoresWhereGetFilterAndTheDoubleSizeDrawReadIt) {
  ASSERT_EQ(InitFilter(), FilterBuilt);
  struct Case { uint8_t a, b, value, mirror; };
  const Case cases[] = {{200, 3, 201, 202}, {10, 3, 203, 204}, {20, 3, 205, 206}, {7, 130, 207, 208}, {255, 0, 209, 210}};
  for (const Case& c : cases) {
    SetFilter(c.a, c.b, c.value);
    SetFilter(c.b, c.a, c.mirror);
  }
  for (const Case& c : cases) {
    EXPECT_EQ(GetFilter(c.a, c.b), c.value) << int{c.a} << "," << int{c.b};
    EXPECT_EQ(GetFilter(c.b, c.a), c.mirror) << int{c.b} << "," << int{c.a};
  }
  // Pixel 3 with 200 to its right, 10 below and 20 below right: entries (200, 3),
  // (10, 3) and (20, 3), each looked up in the row of the pixel itself.
  std::vector<uint8_t> pixels = {3, 200, 0, 10, 20, 0, 0, 0, 0};
  Sprite sprite = OnePlane(pixels, 3, 3, 2);
  testsupport::FillScreen(0);
  PutImageFilter2x(0, 100, 50, sprite);
  EXPECT_EQ(testsupport::ScreenRect(100, 50, 2, 2), (std::vector<uint8_t>{3, 201, 203, 205}));
}

TEST_F(Filter, DoubleSizeDrawsTwiceTheWidthAndTwiceTheShownRowsLessOne) {
  ASSERT_EQ(InitFilter(), FilterBuilt);
  struct Case { uint16_t w; uint8_t h, shown; size_t lit; };
  // The lit count is 2 * w * 2 * (shown - 1): 10 wide with 10 shown gives 20 * 18, and 4 wide with
  // 3 shown gives 8 * 4 although the sprite has 6 rows. With one shown row or none, nothing may be
  // drawn.
  for (auto [w, h, shown, lit] : {Case{10, 10, 10, 20 * 18}, Case{10, 10, 1, 0}, Case{4, 6, 3, 8 * 4}, Case{4, 6, 0, 0}}) {
    std::vector<uint8_t> pixels(w * h, 9);  // colour 9 between 9 and 9 is 9
    Sprite sprite = OnePlane(pixels, w, h, shown);
    testsupport::FillScreen(0);
    PutImageFilter2x(0, 100, 50, sprite);
    EXPECT_EQ(testsupport::LitPixels().size(), lit) << w << "x" << int{h} << " showing " << int{shown};
    EXPECT_EQ(FilterFileName, file_);
  }
}

TEST(FilterMemory, NoRoomForTheTableEndsTheProgram) {
  // The first block does not fit beside TmpBuffer, or the first fits and the second not.
  struct Case { uint32_t heap; const char* message; };
  for (auto [heap, message] : {Case{20000, "No filter-1 memory. Exit."}, Case{50000, "No filter-2 memory. Exit."}}) {
    // The block runs in a child process, so the small heap and the exit do not reach other tests.
    // The error window helper must be in place before InitFilter fails, since the expected text is
    // matched against the child's error output.
    EXPECT_EXIT(
        {
          pc::MachineConfig machine;
          machine.heapBytes = heap;
          testsupport::StartGraphics(0x101, machine);
          testsupport::ReportAndCloseErrorWindow();
          InitFilter();
        },
        ::testing::ExitedWithCode(2), std::string("<<message ") + message + ">>")
        << heap;
  }
}

}  // namespace
