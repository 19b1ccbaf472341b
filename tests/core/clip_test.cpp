// Drawing outside the screen: pixels and rows off the screen are skipped, spans
// and lines are cut to the screen, and nothing outside the picture changes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::LitPixels;
using testsupport::PixelSet;
using testsupport::StartGraphics;

// Byte i holds i + 1, so a value on the screen tells which source position it came from; none is
// 0, the value of an unlit pixel.
const uint8_t kSource[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

PixelSet RowRun(int16_t x0, int16_t x1, int16_t y) {
  PixelSet set;
  for (int x = x0; x <= x1; ++x) set.insert({x, y});
  return set;
}

// Each case draws, then the whole card's memory is compared with what it expects.
TEST(OffScreen, DrawingIsCutToTheScreenAndNeverReachesOtherMemory) {
  // The table is built before graphics starts, so the drawing sits in functions that run later in
  // the loop. expected holds the pixels on the screen; what lies behind it in memory is checked
  // apart.
  struct Case {
    const char* name;
    std::function<void()> draw;
    PixelSet expected;
  };
  PixelSet column;
  for (int y = 470; y < 480; ++y) column.insert({5, y});
  PixelSet top;
  for (int y = 0; y < 5; ++y) top.insert({5, y});
  const Case cases[] = {
      {"pixels beside the screen",
       [] {
         // Some of these points would have a valid address if only y * 640 + x were computed:
         // (640, 0) is the same byte as (0, 1), so x and y need a check of their own. The first
         // element names the pair type for the rest of the list.
         for (auto [x, y] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, 480}, {-32768, 32767}, {32767, -32768},
                             {639, 480}, {256, -102}})
           PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
       },
       {}},
      {"HLine from left of the screen", [] { HLine(-10, 5, 20); }, RowRun(0, 9, 5)},
      {"HLine past the right edge", [] { HLine(630, 5, 20); }, RowRun(630, 639, 5)},
      {"HLine wholly left", [] { HLine(-100, 5, 50); }, {}},
      {"HLine of negative length", [] { HLine(5, 5, -3); }, {}},
      {"HLine below the screen", [] { HLine(0, 480, 640); }, {}},
      {"HLine on a crossing row past the edge", [] { HLine(600, 102, 100); }, RowRun(600, 639, 102)},
      {"VLine past the bottom", [] { VLine(5, 470, 20); }, column},
      {"VLine from above the screen", [] { VLine(5, -5, 10); }, top},
      {"VLine beside the screen", [] { VLine(700, 5, 10); }, {}},
      {"Bar over the corner", [] { Bar(635, 475, 10, 10); },
       [] {
         PixelSet s;
         for (int y = 475; y < 480; ++y)
           for (int x = 635; x < 640; ++x) s.insert({x, y});
         return s;
       }()},
      {"Rectangle of no width", [] { Rectangle(10, 10, 0, 3); }, {{9, 10}, {9, 11}, {10, 10}, {10, 11}}},
      {"Line off the screen", [] { Line(-50, -50, 100, 100); },
       [] {
         // Line takes a displacement, so this one ends at (50, 50); the steps with negative
         // coordinates draw nothing, and the pixels from (0, 0) on stay where the whole line would
         // have put them.
         PixelSet s;
         for (int i = 0; i <= 50; ++i) s.insert({i, i});
         return s;
       }()},
      {"a circle round the whole screen", [] { Circle(320, 240, 30000); }, {}},
      {"a filled circle over the whole screen", [] { FillCircle(320, 240, 30000); },
       [] {
         PixelSet s;
         for (int y = 0; y < 480; ++y)
           for (int x = 0; x < 640; ++x) s.insert({x, y});
         return s;
       }()},
  };
  StartGraphics(0x101);
  const std::size_t size = pc::VideoMemorySize();
  for (const Case& c : cases) {
    std::memset(pc::VideoMemory(), 0, size);
    DrawColor = 1;
    c.draw();
    EXPECT_EQ(LitPixels(), c.expected) << c.name;
    std::size_t outside = 0;
    // LitPixels sees the screen alone, so the bytes from 307200 to the end of the card's memory
    // are counted here.
    for (std::size_t i = 640 * 480; i < size; ++i) outside += pc::VideoMemory()[i] != 0;
    EXPECT_EQ(outside, 0u) << c.name;
  }
}

TEST(OffScreen, SpansAreCutToTheirRowAndKeepTheirSourceAlignment) {
  StartGraphics(0x101);
  PutSpan(630, 5, kSource, 20);
  // Five of the ten bytes lie left of the screen. The cut must advance the source as well, so x =
  // 0 shows kSource[5], which is 6.
  PutSpan(-5, 7, kSource, 10);
  PutSpan(-30, 9, kSource, 20);
  PutSpan(0, 480, kSource, 20);
  const uint8_t* video = pc::VideoMemory();
  EXPECT_EQ(std::memcmp(video + 5 * 640 + 630, kSource, 10), 0);
  EXPECT_EQ(std::memcmp(video + 7 * 640, kSource + 5, 5), 0);
  EXPECT_EQ(LitPixels().size(), 15u);

  uint8_t back[10];
  std::memset(back, 0xEE, sizeof back);
  GetSpan(back, -5, 7, 10);
  EXPECT_EQ(std::memcmp(back + 5, kSource + 5, 5), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(back[i], 0xEE) << i;  // off the screen: left as it was

  std::memset(back, 0xEE, sizeof back);
  GetSpan(back, 0, -1, 10);
  GetSpan(back, 0, 480, 10);
  for (uint8_t b : back) EXPECT_EQ(b, 0xEE);
  pc::ResetCallCounts();
  // A read off the screen gives 0 without choosing a bank, so no window call is counted.
  EXPECT_EQ(GetPixel(-1, 0), 0);
  EXPECT_EQ(GetPixel(0, 480), 0);
  EXPECT_EQ(pc::CallCount(0x10, 0x4F05), 0u);
}

// Under emulation the strip below the 400 rows carries the label, so it is drawable.
TEST(OffScreen, RowsBelowA400RowScreenAreOffUnlessTheModeIsEmulated) {
  for (bool emulated : {false, true}) {
    // The block runs in a child process, so the second round gets a fresh start. Its exit code
    // carries the number of lit pixels: one from PutPixel and ten from HLine under emulation,
    // otherwise none.
    EXPECT_EXIT(
        {
          pc::MachineConfig machine;
          machine.card.hasMode100 = !emulated;
          StartGraphics(0x100, machine);
          std::memset(pc::VideoMemory(), 0, pc::VideoMemorySize());
          PutPixel(20, 450);
          HLine(0, 420, 10);
          std::exit(static_cast<int>(LitPixels().size()));
        },
        ::testing::ExitedWithCode(emulated ? 11 : 0), "")
        << emulated;
  }
}

TEST(OffScreen, Mode13SkipsPixelsBeyond320By200) {
  StartGraphics(0x13);
  std::memset(pc::VideoMemory(), 0, pc::VideoMemorySize());
  PutPixel(320, 0);
  PutPixel(0, 200);
  // Row 199 ends at byte 63999, so pixels 320 to 329 would spill into the memory counted below.
  HLine(310, 199, 20);
  VLine(0, 195, 10);
  PixelSet expected = RowRun(310, 319, 199);
  for (int y = 195; y < 200; ++y) expected.insert({0, y});
  EXPECT_EQ(LitPixels(320, 200), expected);
  std::size_t outside = 0;
  for (std::size_t i = 64000; i < pc::VideoMemorySize(); ++i) outside += pc::VideoMemory()[i] != 0;
  EXPECT_EQ(outside, 0u);
}

}  // namespace
