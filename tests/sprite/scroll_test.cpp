// Scrolling: a region's content moved a step per call in its direction with the
// freed strip filled, the failures of the region's life, and the ticker's rhythm.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sprite_check.h"
#include "support/glyphs.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::ScreenRect;

constexpr int kW = 640;
using testsupport::BusyPixel;

class Scroll : public spritecheck::OnBackground {
 protected:
  void SetUp() override {
    OnBackground::SetUp();
    scene_ = testsupport::FillBusy();
  }
  // The error window's message after `call`, on a cleared screen, its key given.
  template <typename Call>
  static std::string ErrorOf(Call call) {
    testsupport::FillScreen(0);
    pc::PushKey(' ', 0x39);
    call();
    EXPECT_EQ(pc::KeysWaiting(), 0);
    return spritecheck::ErrorMessageOnScreen();
  }
  std::vector<uint8_t> scene_;
};

// Region (40, 30, 100, 50): after k steps of s, pixel (x, y) of the region shows
// the scene's pixel k * s behind it, or BackColor where nothing came in yet.
TEST_F(Scroll, EachStepMovesTheContentAndFillsTheFreedStrip) {
  struct Case { uint8_t command; int dx, dy; uint8_t step; };
  for (const Case& c : {Case{ScrollUp, 0, -1, 2}, Case{ScrollRight, 1, 0, 3}, Case{ScrollDown, 0, 1, 2}, Case{ScrollLeft, -1, 0, 5}}) {
    std::memcpy(pc::VideoMemory(), scene_.data(), scene_.size());
    SetSpriteStep(c.step);
    BackColor = 9;
    DrawColor = 77;
    SetScroll(c.command, 40, 30, 100, 50);
    SetSpriteStep(1);  // a region already set keeps its step
    EXPECT_EQ(ScrollState.step, c.step);
    for (int k = 1; k <= 3; ++k) {
      Scrolling();
      EXPECT_EQ(DrawColor, 77) << "the fill borrows DrawColor, command " << int{c.command};
      const int shift = k * c.step;
      bool same = true;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < kW; ++x) {
          uint8_t expected = scene_[y * kW + x];
          if (x >= 40 && x < 140 && y >= 30 && y < 80) {
            const int fx = x - c.dx * shift, fy = y - c.dy * shift;
            const bool inside = fx >= 40 && fx < 140 && fy >= 30 && fy < 80;
            expected = inside ? BusyPixel(fx, fy) : 9;
          }
          same = same && pc::VideoMemory()[y * kW + x] == expected;
        }
      EXPECT_TRUE(same) << "command " << int{c.command} << " step " << k;
    }
    KillScroll();
    EXPECT_EQ(ScrollState.command, ScrollOff);
    EXPECT_EQ(ScrollState.step, 0);
    EXPECT_EQ(ScrollSprite.planes, 0);
  }
}

TEST_F(Scroll, UpCapturesTheRegionBelowItsFirstStep) {
  SetScroll(ScrollUp, 0, 0, 100, 50);
  EXPECT_EQ(ScrollSprite.x, 0);
  EXPECT_EQ(ScrollSprite.y, 2);
  EXPECT_EQ(ScrollSprite.width, 100);
  EXPECT_EQ(ScrollSprite.height, 48);
  EXPECT_EQ(std::vector<uint8_t>(ScrollSprite.pixels, ScrollSprite.pixels + 4800), ScreenRect(0, 2, 100, 48));
  KillScroll();
}

TEST_F(Scroll, WithoutARegionScrollingDoesNothingAndDoesNotWait) {
  RetraceSync = 1;
  const uint64_t before = pc::ClockMicros();
  Scrolling();
  ScrollingTxt();
  EXPECT_EQ(pc::ClockMicros(), before);
  EXPECT_EQ(std::memcmp(pc::VideoMemory(), scene_.data(), scene_.size()), 0);
  SetScroll(ScrollDown, 10, 10, 50, 20);
  ScrollingTxt();  // not a ticker: nothing
  EXPECT_EQ(std::memcmp(pc::VideoMemory(), scene_.data(), scene_.size()), 0);
  Scrolling();
  EXPECT_GT(pc::ClockMicros(), before);
}

TEST_F(Scroll, EveryMisuseIsReportedAndLeavesTheRegionAsTheTableSays) {
  EXPECT_EQ(ErrorOf([] { KillScroll(); }), "Error in SetScroll - Kill before Set");
  EXPECT_EQ(ScrollState.command, ScrollOff);
  SetScroll(ScrollUp, 0, 0, 100, 50);
  EXPECT_EQ(ErrorOf([] { SetScroll(ScrollRight, 0, 0, 10, 10); }), "Error in SetScroll - Set before Kill");
  EXPECT_EQ(ScrollState.command, ScrollUp);
  EXPECT_EQ(ErrorOf([] { SetScrollTxt(0, 300, 100, "A\xFF"); }), "Error in SetScrollTxt - Set before Kill");
  EXPECT_EQ(ScrollState.command, ScrollUp);
  KillScroll();
  EXPECT_EQ(ErrorOf([] { SetScroll(7, 0, 0, 100, 50); }), "Error in SetScroll - Bad command");
  EXPECT_EQ(ScrollState.command, 7);
  EXPECT_EQ(ScrollSprite.planes, 0);
  EXPECT_EQ(ErrorOf([] { SetScroll(ScrollUp, 0, 0, 100, 50); }), "Error in SetScroll - Set before Kill");
  EXPECT_EQ(ErrorOf([] { Scrolling(); }), "Error in Scrolling - Bad direction");
  KillScroll();
  EXPECT_EQ(ScrollState.command, ScrollOff);
}

// Which glyph, if any, the ticker's rightmost cell shows as it was just drawn.
char NewGlyph(int x, int y) {
  const std::vector<uint8_t> cell = testsupport::CellRows(x, y, 14, ScrollTxtColor);
  for (char c : {'A', 'B'}) {
    if (cell == testsupport::GlyphRows(static_cast<uint8_t>(c))) return c;
  }
  return '-';
}

TEST_F(Scroll, TheTickerStartsAGlyphEveryFontWidthPlusOnePixelsAndRepeatsItsText) {
  testsupport::FillScreen(0);
  static const char text[] = {'A', 'B', '\xFF'};
  SetScrollTxt(100, 300, 200, text);
  TextX = 40;
  TextY = 50;
  BackColor = 9;  // the ticker's strip has a colour of its own
  std::string seen;
  for (int k = 1; k <= 16; ++k) {
    ScrollingTxt();
    seen += NewGlyph(292, 300);
    if (k == 2) {
      EXPECT_EQ(ScreenRect(298, 300, 2, 14), std::vector<uint8_t>(28, ScrollTxtBackground)) << "the freed strip";
    }
    if (k == 6) {
      EXPECT_EQ(testsupport::CellRows(282, 300, 14, ScrollTxtColor), testsupport::GlyphRows('A'));
    }
  }
  // Step 2: a glyph at steps 1, 6, 11 (the end byte: none) and 16.
  EXPECT_EQ(seen, "A----B---------A");
  EXPECT_EQ(ScrollTxtColor, 112);
  EXPECT_EQ(DrawColor, 255);
  EXPECT_EQ(TextX, 40);  // the glyphs borrow the text cursor
  EXPECT_EQ(TextY, 50);
  KillScroll();
}

// Out of the contract: steps as large as the region, regions off the screen and
// texts ended by a zero byte stay inside the screen, the blocks and the text.
TEST_F(Scroll, OversizedStepsRegionsOffTheScreenAndUnendedTextsStayInBounds) {
  struct Case { uint8_t command; int16_t x, y; uint16_t w; uint8_t h; uint8_t step; };
  for (const Case& c : {Case{ScrollUp, 10, 10, 50, 2, 4}, Case{ScrollLeft, 10, 10, 3, 20, 16}, Case{ScrollRight, 600, 470, 100, 40, 2},
                        Case{ScrollDown, -50, -20, 100, 40, 2}}) {
    SetSpriteStep(c.step);
    SetScroll(c.command, c.x, c.y, c.w, c.h);
    Scrolling();
    Scrolling();
    KillScroll();
  }
  std::memcpy(pc::VideoMemory(), scene_.data(), scene_.size());
  BackColor = 9;
  SetSpriteStep(4);
  SetScroll(ScrollUp, 10, 10, 50, 3);  // the step takes the whole region: it is all freed strip
  Scrolling();
  EXPECT_EQ(ScreenRect(10, 10, 50, 3), std::vector<uint8_t>(150, 9));
  EXPECT_EQ(ScreenRect(10, 13, 50, 1), std::vector<uint8_t>(scene_.begin() + 13 * kW + 10, scene_.begin() + 13 * kW + 60));
  KillScroll();
  SetSpriteStep(2);
  testsupport::FillScreen(0);
  SetScrollTxt(0, 400, 64, "AB");  // a C string: its zero byte ends the text
  std::string seen;
  for (int k = 0; k < 16; ++k) {
    ScrollingTxt();
    seen += NewGlyph(56, 400);
  }
  EXPECT_EQ(seen, "A----B---------A");
  KillScroll();
}

}  // namespace
