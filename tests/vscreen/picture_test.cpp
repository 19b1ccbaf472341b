/*
 * Checks the off-screen picture, 256 columns by 200 rows with one byte per pixel, by drawing on it
 * and comparing what was stored with points listed by hand, a second way of drawing the same
 * figure, or the screen's own routines. Tests on the Picture fixture start with a cleared picture
 * and colour 9, and the picture is freed after them. The PictureMemory tests call
 * InitVirtualScreen themselves, to watch the heap and what happens when it is too small. Drawing
 * goes through globals such as VirtualScreen, DrawColor and the text cursor, so the order of
 * assignments and calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/error_window.h"
#include "support/files.h"
#include "support/glyphs.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// Every (x, y) of the picture that is not 0.
Points Lit() {
  // The pairs sort by x first, so begin() holds the leftmost lit column and rbegin() the
  // rightmost; the ring and cursor tests rely on that.
  Points lit;
  for (int y = 0; y < VirtualHeight; ++y)
    for (int x = 0; x < VirtualWidth; ++x)
      if (VirtualScreen[x + 256 * y] != 0) lit.insert({x, y});
  return lit;
}

// Both ends are included, and a `to` below `from` gives an empty set.
Points Row(int y, int from, int to) {
  Points points;
  for (int x = from; x <= to; ++x) points.insert({x, y});
  return points;
}

Points Column(int x, int from, int to) {
  Points points;
  for (int y = from; y <= to; ++y) points.insert({x, y});
  return points;
}

class Picture : public ::testing::Test {
 protected:
  // Lit() cannot see colour 0, so the background is 0 and the drawing colour is not.
  void SetUp() override {
    testsupport::StartGraphics(0x101);
    InitVirtualScreen(0, 0);
    VsClear(0);
    DrawColor = 9;
  }
  void TearDown() override { FreeVirtualScreen(); }
};

TEST_F(Picture, LinesStopAtTheEdgeAndVerticalLinesHaveOneMorePixel) {
  struct Case { const char* what; void (*draw)(); Points lit; };
  // The last two arguments of VsLine are distances, not an end point: 250 plus 10 would reach
  // column 260, and the line stops at 255. A vertical line of length 3 from row 10 covers rows 10
  // to 13, four pixels, while a start outside the picture draws nothing at all.
  const Case cases[] = {
      {"VsLine(0, 0, 3, 1)", [] { VsLine(0, 0, 3, 1); }, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {"VsLine(250, 10, 10, 0)", [] { VsLine(250, 10, 10, 0); }, Row(10, 250, 255)},
      {"VsLine out and back", [] { VsLine(2, 5, -5, 0); }, Row(5, 0, 2)},
      {"VsLine of length 0", [] { VsLine(7, 7, 0, 0); }, {{7, 7}}},
      {"VsLine steep", [] { VsLine(5, 195, 1, 10); }, {{5, 195}, {5, 196}, {5, 197}, {5, 198}, {5, 199}}},
      {"VsLine from the left of the picture", [] { VsLine(-2, 5, 10, 0); }, {}},  // nor its end point
      {"VsLine from above the picture", [] { VsLine(5, -3, 2, 10); }, {}},
      {"VsVLine(5, 190, 20)", [] { VsVLine(5, 190, 20); }, Column(5, 190, 199)},
      {"VsVLine(5, 10, 3)", [] { VsVLine(5, 10, 3); }, Column(5, 10, 13)},
      {"VsVLine from outside", [] { VsVLine(5, -2, 10); }, {}},
      {"VsVLine negative", [] { VsVLine(5, 10, -3); }, {}},
      {"VsHLine(250, 0, 20)", [] { VsHLine(250, 0, 20); }, Row(0, 250, 255)},
      {"VsHLine(-1, 0, 5)", [] { VsHLine(-1, 0, 5); }, {}},
      {"VsHLine(3, 200, 5)", [] { VsHLine(3, 200, 5); }, {}},
      {"VsHLine negative", [] { VsHLine(3, 4, -5); }, {}},
      {"VsCircle(10, 10, 1)", [] { VsCircle(10, 10, 1); }, {{10, 9}, {10, 10}, {10, 11}}},
      {"VsCircle(10, 10, 0)", [] { VsCircle(10, 10, 0); }, {{10, 10}}},
  };
  for (const Case& c : cases) {
    VsClear(0);
    c.draw();
    EXPECT_EQ(Lit(), c.lit) << c.what;
  }
  // Radius 5 reaches six columns to each side of the centre, 94 to 106, so the ring is wider than
  // twice its radius plus one.
  VsClear(0);
  VsCircle(100, 100, 5);
  const Points ring = Lit();
  EXPECT_EQ(ring.rbegin()->first - ring.begin()->first + 1, 13) << "a ring 13 pixels wide";
  EXPECT_EQ(std::prev(ring.end())->first, 106);
}

TEST_F(Picture, ADiscsSpansThatStartLeftOfThePictureAreLeftOutWhole) {
  // The disc at x 2 is the one at x 100 moved left, less every span that would
  // start left of column 0 (not cut there).
  VsFillCircle(100, 50, 9);
  // At x 100 no span meets an edge, so this disc gives the full shape to compare with.
  const Points far = Lit();
  VsClear(0);
  VsFillCircle(2, 50, 9);
  std::map<int, std::pair<int, int>> spans;  // row: first and last column at x 100
  for (auto [x, y] : far) {
    // try_emplace adds a row only the first time it is met; later points of that row just widen
    // the stored range.
    auto [it, fresh] = spans.try_emplace(y, x, x);
    it->second.first = std::min(it->second.first, x);
    it->second.second = std::max(it->second.second, x);
  }
  Points expected;
  // Moving from x 100 to x 2 shifts every column by 98. A row that began at column 97 would begin
  // at -1, so all of it is left out, not just its first pixel.
  for (auto [y, span] : spans)
    if (span.first - 98 >= 0) expected.merge(Row(y, span.first - 98, span.second - 98));
  // These two checks keep the comparison from being empty: some rows must survive the move and
  // some must be lost.
  EXPECT_FALSE(expected.empty());
  EXPECT_LT(expected.size(), far.size());
  EXPECT_EQ(Lit(), expected);
}

// The disc's stepping written out pass by pass: every pass's span is dropped
// whole when it starts left of the picture, so a row keeps the narrower spans of
// its earlier passes when only its widest starts outside.
Points PassByPassDisc(int cx, int cy, int r) {
  Points lit;
  // The left edge drops a span whole, the right edge cuts it: left 250 with width 10 keeps columns
  // 250 to 255. A width of 0, as on the first pass, stores nothing.
  const auto span = [&](int left, int y, int w) {
    if (left >= 0 && left < 256 && y >= 0 && y < 200 && w > 0)
      lit.merge(Row(y, left, std::min(left + w, 256) - 1));
  };
  // Throughout, left is cx - k and w is 2 * k. The count starts at 3 * r - 1 and loses 3 with each
  // step towards the centre row, so it reaches -1 after exactly r steps, when top and bottom meet
  // at cy. For r = 2 it runs 5, 2, -1, and the spans are 2 wide two rows from the centre and 4
  // wide one row away and on the centre row.
  int k = 0, n = r, err = 2 * (1 - r), count = 3 * r - 1, inc = 1, w = 0, left = cx;
  int bottom = cy + r, top = cy - r;
  if (r > 0) {
    while (count != -1) {
      span(left, bottom, w);
      span(left, top, w);
      // The order counts: err takes the already lowered count, and the widening test below sees
      // the new err. With r = 2 the second pass lowers count from 5 to 2 and err from 1 to -1, so
      // k = 1 is above err and the same pass also widens.
      if (err + n > 0) bottom -= 1, top += 1, count -= 3, n -= 1, err -= count;
      // When only this step happens, the next pass draws the same two rows again one pixel wider
      // on each side, which is how a row comes to have several spans.
      if (k > err) w += 2, left -= 1, inc += 2, k += 1, err += inc;
    }
  }
  span(cx - k, cy, 2 * k);
  return lit;
}

TEST_F(Picture, EveryPassOfADiscIsItsOwnSpan) {
  struct Case { int cx, cy, r; };
  // The discs cross the left, right, bottom and top edges in turn, and one fits entirely. With the
  // centre at x -10 every span starts left of column 0, so the expected picture is empty.
  for (auto [cx, cy, r] : {Case{30, 100, 40}, Case{20, 100, 40}, Case{35, 90, 60}, Case{100, 100, 30}, Case{240, 100, 30},
                           Case{-10, 100, 30}, Case{128, 190, 50}, Case{128, -20, 60}}) {
    VsClear(0);
    VsFillCircle(cx, cy, r);
    EXPECT_EQ(Lit(), PassByPassDisc(cx, cy, r)) << cx << "," << cy << " r " << r;
  }
}

TEST_F(Picture, ScrollingKeepsTheLastRowAndClearFillsEveryByte) {
  VsClear(7);
  EXPECT_EQ(std::vector<uint8_t>(VirtualScreen, VirtualScreen + 51200), std::vector<uint8_t>(51200, 7));
  // The pixel in colour 9 must show up in row 198 and also stay in row 199, since scrolling copies
  // rows up without clearing the last one.
  VsPutPixel(0, 199);
  VsScrollUp();
  EXPECT_EQ(VsGetPixel(0, 198), 9);
  EXPECT_EQ(VsGetPixel(0, 199), 9);
  EXPECT_EQ(VsGetPixel(1, 198), 7);
}

TEST_F(Picture, SpansAndPixelsOutsideThePictureAreLeftOut) {
  // The picture lies inside a larger block, so a store past its end would show.
  std::vector<uint8_t> block(51200 + 2 * 256, 0xEE);
  uint8_t* own = VirtualScreen;
  VirtualScreen = block.data() + 256;
  VsClear(0);
  const uint8_t bytes[300] = {1, 2, 3, 4, 5, 6, 7, 8};
  VsPutSpan(250, 3, bytes, 8);       // cut at column 255
  VsPutSpan(-3, 4, bytes, 5);        // its last two bytes at columns 0 and 1
  VsPutSpan(0, 199, bytes, 300);     // the last row, cut
  VsPutSpan(0, 200, bytes, 8);       // past the last row
  VsPutSpan(10, -1, bytes, 8);
  VsPutSpan(10, 5, bytes, -4);
  VsPutPixel(256, 0);
  VsPutPixel(-1, 10);
  VsPutPixel(3, 200);
  EXPECT_EQ(VsGetPixel(255, 3), 6);
  EXPECT_EQ(VsGetPixel(0, 4), 4);
  EXPECT_EQ(VsGetPixel(1, 4), 5);
  // Without a column check this read would land on column 0 of row 4, which holds 4, so the 0
  // shows that x is tested by itself.
  EXPECT_EQ(VsGetPixel(256, 3), 0);
  EXPECT_EQ(VsGetPixel(0, 5), 0) << "nothing runs on into the next row";
  uint8_t got[10];
  std::memset(got, 0x55, sizeof got);
  // Columns 252 to 255 fill got[0] to got[3] with 3, 4, 5 and 6; the remaining six places lie past
  // the edge.
  VsGetSpan(got, 252, 3, 10);
  EXPECT_EQ(got[3], 6);
  EXPECT_EQ(got[4], 0x55) << "bytes outside the picture are left as they were";
  std::memset(got, 0x55, sizeof got);
  VsGetSpan(got, -3, 4, 10);  // column 0 lands at got[3], where it would lie
  EXPECT_EQ(std::vector<uint8_t>(got, got + 6), (std::vector<uint8_t>{0x55, 0x55, 0x55, 4, 5, 0}));
  // Figures, text and a bitmap that reach past the last row and the edges.
  VsCircle(128, 190, 120);
  VsFillCircle(250, 10, 40);
  // Row 150 plus 32767 is more than a signed 16-bit number can hold, so the end of this line has
  // to be limited without wrapping round to a negative row.
  VsVLine(255, 150, 32767);
  TextOpaque = 1;
  VsPrintXY(240, 195, "past the end");
  const std::string path = testsupport::OwnFile("big.bmp");
  // A bitmap file starts with width and height, two bytes each with the low byte first: 0x012C is
  // 300. Placed at (100, 100), it runs past both the right edge and the last row.
  std::vector<uint8_t> bitmap = {0x2C, 0x01, 0x2C, 0x01};  // 300 x 300
  bitmap.resize(4 + 300 * 300, 0x44);
  testsupport::WriteFile(path, bitmap);
  ASSERT_EQ(VsLoadBitmap(100, 100, path.c_str()), 0);
  std::remove(path.c_str());
  EXPECT_EQ(VsGetPixel(255, 199), 0x44);
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 256), std::vector<uint8_t>(256, 0xEE));
  EXPECT_EQ(std::vector<uint8_t>(block.end() - 256, block.end()), std::vector<uint8_t>(256, 0xEE));
  // TearDown frees the picture through VirtualScreen, so the pointer must be back on its own block
  // and not inside the vector.
  VirtualScreen = own;
}

TEST_F(Picture, TheCursorWrapsPastColumn248) {
  struct Case { int16_t x; int expectedX, expectedY; };
  // A cursor at 249 moves to column 3 and one font height down, 10 + 14 = 24, while 248 still
  // fits. The case of 248 has to come last, because the cursor check after the loop expects its
  // position.
  for (auto [x, expectedX, expectedY] : {Case{249, 3, 24}, Case{248, 248, 10}}) {
    VsClear(0);
    TextX = x;
    TextY = 10;
    VsOutChar('I');
    const Points glyph = Lit();
    ASSERT_FALSE(glyph.empty());
    EXPECT_GE(glyph.begin()->first, expectedX) << x;
    EXPECT_LT(glyph.rbegin()->first, expectedX + 8) << x;
    int top = 200;
    for (auto [px, py] : glyph) top = std::min(top, py);
    EXPECT_GE(top, expectedY) << x;
    EXPECT_LT(top, expectedY + 14) << x;
  }
  EXPECT_EQ(TextX, 248 + 8 + 1);
  EXPECT_EQ(VsPrintXY(0, 0, "%d apples", 12), 9);
  // Nine characters advance the cursor by 9 each, the 8 columns of the font and one of spacing.
  EXPECT_EQ(TextX, 9 * 9);
}

// VsOutText against its glyphs drawn one character at a time with VsPutPixel, over
// a busy picture: lines inside it, wrapping past column 248, half off its top and bottom.
TEST_F(Picture, StringsStoreWhatTheirCharactersWouldAcrossWrapsAndEdges) {
  struct Place { int16_t x, y; };
  const Place places[] = {{3, 20}, {200, 60}, {100, -6}, {3, 190}, {240, 195}};
  struct Font { uint8_t width, height; };
  std::string text;
  // The codes run from 1 to 255 and never reach 0, which would end the string early for VsOutText.
  for (int i = 0; i < 60; ++i) text += static_cast<char>(i % 7 == 3 ? ' ' : (i * 37) % 255 + 1);
  // VsPutPixel takes its colour from DrawColor, so the ink is put back after each pixel; otherwise
  // the next string would be drawn in the last plotted colour.
  const auto plot = [](int x, int y, uint8_t colour) {
    const uint8_t ink = DrawColor;
    DrawColor = colour;
    VsPutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
    DrawColor = ink;
  };
  DrawColor = 77;
  BackColor = 5;
  for (const Font font : {Font{8, 14}, Font{6, 14}, Font{10, 20}}) {
    FontWidth = font.width;
    FontHeight = font.height;
    for (const Place place : places) {
      for (const bool opaque : {false, true}) {
        SCOPED_TRACE(testing::Message() << "font " << int{font.width} << "x" << int{font.height} << " at ("
                                        << place.x << ", " << place.y << ") opaque " << opaque);
        const auto drawn = [&](bool reference) {
          // The term i / 256 makes each row differ from the one above it. With i * 5 alone all
          // rows would be alike, since 256 * 5 is a multiple of 256, and a store in the wrong row
          // could go unseen.
          for (int i = 0; i < 51200; ++i) VirtualScreen[i] = static_cast<uint8_t>(i * 5 + i / 256 + 1);
          TextX = place.x;
          TextY = place.y;
          TextOpaque = opaque;
          reference ? testsupport::CharacterByCharacter(text, opaque, 248, plot) : VsOutText(text.c_str());
          TextOpaque = 0;
          std::vector<uint8_t> picture(VirtualScreen, VirtualScreen + 51200);
          // Both bytes of each cursor coordinate are added to the pixels, so one comparison covers
          // where the text ended as well as what it stored.
          for (const int16_t cursor : {TextX, TextY}) {
            picture.push_back(static_cast<uint8_t>(cursor));
            picture.push_back(static_cast<uint8_t>(cursor >> 8));
          }
          return picture;
        };
        ASSERT_TRUE(drawn(false) == drawn(true));
      }
    }
  }
  // The font size is global and SetUp does not set it itself, so the 10 x 20 font must not stay
  // behind for later tests.
  FontWidth = 8;
  FontHeight = 14;
}

TEST_F(Picture, BitmapsGoBetweenThePictureTheFileAndTheScreen) {
  const std::string path = testsupport::OwnFile("rect.bmp");
  for (int i = 0; i < 51200; ++i) VirtualScreen[i] = static_cast<uint8_t>(i * 5 + i / 256);
  ASSERT_EQ(VsSaveBitmap(100, 50, 16, 8, path.c_str()), 0);
  const std::vector<uint8_t> file = testsupport::ReadFile(path);
  // Four bytes of size, then 16 * 8 pixels row by row. Offset 4 + 16 + 3 is therefore column 3 of
  // the second row, taken from (103, 51).
  ASSERT_EQ(file.size(), 132u);
  EXPECT_EQ(file[4 + 16 + 3], VirtualScreen[103 + 256 * 51]);
  // The same file onto the real screen with the screen's loader, and back into the picture elsewhere.
  testsupport::FillScreen(0);
  ASSERT_EQ(LoadBitmap(250, 100, path.c_str()), 0);
  EXPECT_EQ(testsupport::ScreenRect(250, 100, 16, 8), std::vector<uint8_t>(file.begin() + 4, file.end()));
  VsClear(0);
  ASSERT_EQ(VsLoadBitmap(240, 195, path.c_str()), 0);
  // From column 240 all 16 columns fit, ending at 255, but only five of the eight rows do, 195 to
  // 199; this is the last pixel of the fifth.
  EXPECT_EQ(VsGetPixel(240 + 15, 195 + 4), file[4 + 4 * 16 + 15]);
  EXPECT_EQ(Lit().size() <= 16u * 5, true) << "cut at the right edge and the last row";
  // The failed load opens the error window, which waits for a key, so the key has to be queued
  // first.
  pc::PushKey(' ', 0x39);
  EXPECT_EQ(VsLoadBitmap(0, 0, testsupport::OwnFile("missing.bmp").c_str()), -1);
  EXPECT_EQ(testsupport::ErrorMessageOnScreen(), "Bitmap file not found...");
  std::remove(path.c_str());
}

TEST_F(Picture, TheShownPictureIsWhatTheScreenRoutinesDrawThere) {
  // The same figures, text and sprites drawn straight on the screen at (0, 0) and
  // composed on the picture, which is then shown at (300, 200), across two banks.
  std::vector<uint8_t> pixels(24 * 10);
  // Every seventh pixel is 0 and the others lie between 20 and 109, so zero and non-zero pixels
  // are both compared.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 7 == 0 ? 0 : static_cast<uint8_t>(20 + i % 90);
  Sprite sprite{};
  sprite.width = 24, sprite.height = 10, sprite.shownRows = 10, sprite.planes = 1, sprite.pixels = pixels.data();
  testsupport::FillScreen(0);
  const auto both = [&](auto screen, auto picture) {
    screen();
    picture();
  };
  // The screen's reduction stores wherever the write window looks: onto its bank first.
  SelectWriteBank(10, 10);
  both([&] { PutImageShrink(2, 10, 10, sprite); }, [&] { VsPutImageShrink(2, 10, 10, sprite); });
  DrawColor = 40;
  both([] { Line(3, 4, 200, 90); }, [] { VsLine(3, 4, 200, 90); });
  both([] { Line(250, 10, -60, 150); }, [] { VsLine(250, 10, -60, 150); });
  DrawColor = 70;
  both([] { Circle(60, 120, 30); }, [] { VsCircle(60, 120, 30); });
  both([] { FillCircle(180, 60, 20); }, [] { VsFillCircle(180, 60, 20); });
  DrawColor = 255;
  BackColor = 3;
  TextOpaque = 1;
  both([] { PrintXY(20, 170, "Off screen %d", 42); }, [] { VsPrintXY(20, 170, "Off screen %d", 42); });
  both([&] { PutImage(0, 100, 20, sprite); }, [&] { VsPutImage(0, 100, 20, sprite); });
  both([&] { PutSprite(0, 130, 140, sprite); }, [&] { VsPutSprite(0, 130, 140, sprite); });
  both([&] { PutImageZoomXY(2, 3, 200, 100, sprite); }, [&] { VsPutImageZoomXY(2, 3, 200, 100, sprite); });
  // The screen's version is saved before anything is shown. The picture then goes to columns 300
  // to 555, clear of the area from 0 to 255.
  const std::vector<uint8_t> straight = testsupport::ScreenRect(0, 0, 256, 200);
  VirtualX = 300;
  VirtualY = 200;
  // Cleared here so that the 1 found afterwards can only come from ShowVirtualScreen.
  ScreenDirty = 0;
  ShowVirtualScreen();
  EXPECT_EQ(ScreenDirty, 1);
  EXPECT_EQ(testsupport::ScreenRect(300, 200, 256, 200), straight);
  // Columns 299 and 556 are the neighbours just outside the shown picture and must keep the 0 of
  // the fill.
  EXPECT_EQ(testsupport::VideoPixel(299, 250), 0);
  EXPECT_EQ(testsupport::VideoPixel(556, 250), 0);
}

TEST(PictureMemory, ThePictureIsTakenAndGivenBack) {
  testsupport::StartGraphics(0x101);
  // Measured after graphics start, so that the difference is the picture alone: 256 * 200 = 51200
  // bytes.
  const uint32_t heap = platform::FarCoreLeft();
  InitVirtualScreen(20, 30);
  EXPECT_EQ(VirtualX, 20);
  EXPECT_EQ(VirtualY, 30);
  EXPECT_EQ(platform::FarCoreLeft(), heap - 51200);
  FreeVirtualScreen();
  EXPECT_EQ(VirtualScreen, nullptr);
  EXPECT_EQ(platform::FarCoreLeft(), heap);
  // Without a picture nothing is drawn and nothing breaks.
  VsClear(1);
  VsLine(0, 0, 10, 10);
  VsPrintXY(0, 0, "x");
  ShowVirtualScreen();
  EXPECT_EQ(VsGetPixel(0, 0), 0);
}

// A heap of 40000 bytes cannot hold the 51200 of the picture. EXPECT_EXIT runs the block in a
// child process, so neither the small machine nor the exit with code 2 touches the other tests.
TEST(PictureMemory, NoRoomForThePictureEndsTheProgram) {
  EXPECT_EXIT(
      {
        pc::MachineConfig machine;
        machine.heapBytes = 40000;
        testsupport::StartGraphics(0x101, machine);
        testsupport::ReportAndCloseErrorWindow();
        InitVirtualScreen(0, 0);
      },
      ::testing::ExitedWithCode(2), "<<message No memory to virtual screen>>");
}

}  // namespace
