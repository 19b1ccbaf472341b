// The row-at-a-time walks against the pixel and span routines they stand for
// (a filled circle: a span at every step of its recurrence):
// the same pixels, the same window calls and the same banks left behind, on
// rows inside one bank and on the rows that cross one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "holed_sprite.h"
#include "support/graphics.h"
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/figure_walks.h"
#include "zelmora/core/rows.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

constexpr uint16_t kWindowCall = 0x4F05;

struct Outcome {
  std::vector<uint8_t> screen;
  uint32_t windowCalls;
  uint8_t writeBank, readBank;
};

// Runs `draw` from both windows on `bank` (bank 0 unless told) over a clear screen.
Outcome Drawn(const std::function<void()>& draw, uint8_t bank = 0) {
  testsupport::FillScreen(0);
  testsupport::BothWindowsOn(bank);
  draw();
  return {testsupport::ScreenRect(0, 0, 640, 480), pc::CallCount(0x10, kWindowCall), WriteBank, ReadBank};
}

struct Case {
  const char* name;
  std::function<void()> routine;
  std::function<void()> reference;  // the same drawing spelled with PutPixel, PutSpan and HLine
};

class WindowCalls : public ::testing::TestWithParam<testsupport::Card> {
 protected:
  void SetUp() override {
    testsupport::StartGraphics(0x101, testsupport::MachineWith(GetParam()));
    BuildHash(sprite_);
  }

  targetscheck::HoledSprite holed_;
  Sprite& sprite_ = holed_.record;
};

TEST_P(WindowCalls, RowWalksCallTheWindowAsTheirPixelsAndSpansDo) {
  const int16_t x = 250, y = 98;
  const Case cases[] = {
      {"PutSprite", [&] { PutSprite(0, x, y, sprite_); },
       [&] {
         int16_t cx = x, cy = y;
         uint32_t offset = 0, sum = 0;
         for (uint16_t p = 0; p < sprite_.hashSize; ++p) {
           const uint8_t length = sprite_.hash[2 * p];
           if (sprite_.hash[2 * p + 1] != 0) PutSpan(cx, cy, holed_.pixels.data() + offset, length);
           offset += length;
           cx = static_cast<int16_t>(cx + length);
           if ((sum += length) >= sprite_.width) {
             sum = 0;
             cx = x;
             ++cy;
           }
         }
       }},
      {"PutImage", [&] { PutImage(0, x, y, sprite_); },
       [&] {
         for (int r = 0; r < 9; ++r) PutSpan(x, static_cast<int16_t>(y + r), holed_.pixels.data() + 12 * r, 12);
       }},
      {"PutImageSlant", [&] { PutImageSlant(0, x, y, sprite_); },
       [&] {
         for (int r = 0; r < 9; ++r) {
           PutSpan(static_cast<int16_t>(x - r), static_cast<int16_t>(y + r), holed_.pixels.data() + 12 * r, 12);
         }
       }},
      {"PutImage off the left and bottom edges", [&] { PutImage(0, -5, 474, sprite_); },
       [&] {
         for (int r = 0; r < 6; ++r) PutSpan(-5, static_cast<int16_t>(474 + r), holed_.pixels.data() + 12 * r, 12);
       }},
      {"OutCharOpaque", [&] {
         TextX = 248;
         TextY = 95;
         OutCharOpaque('W');
         OutCharOpaque('x');
       },
       [&] {
         for (int k = 0; k < 2; ++k) {
           const uint8_t* rows = FontData + uint8_t(k == 0 ? 'W' : 'x') * FontHeight;
           for (int i = 0; i < FontHeight; ++i) {
             for (int j = 0; j < 8; ++j) {
               const uint8_t ink = DrawColor;
               if (!(rows[i] & (0x80 >> j))) DrawColor = BackColor;
               PutPixel(static_cast<int16_t>(248 + 9 * k + j), static_cast<int16_t>(95 + i));
               DrawColor = ink;
             }
           }
         }
       }},
      {"FillCircle", [&] { FillCircle(512, 120, 84); },  // its last row spans the crossing of row 204
       [&] {
         // HLine(cx - x, row, 2x) at every step of the recurrence, the centre row last.
         const auto step = [](int32_t sx, int32_t row, bool) {
           HLine(static_cast<int16_t>(512 - sx), static_cast<int16_t>(row), static_cast<int16_t>(2 * sx));
         };
         zelmora::core::TraceHalf(120, 84, -1, step);
         const int32_t sx = zelmora::core::TraceHalf(120, 84, +1, step);
         HLine(static_cast<int16_t>(512 - sx), 120, static_cast<int16_t>(2 * sx));
       }},
      {"Bar", [&] { Bar(200, 96, 100, 112); },
       [&] {
         for (int16_t row = 96; row < 96 + 112; ++row) HLine(200, row, 100);
       }},
      {"Bar of whole rows", [&] { Bar(0, 90, 640, 130); },
       [&] {
         for (int16_t row = 90; row < 90 + 130; ++row) HLine(0, row, 640);
       }},
      {"Bars over the screen's edges",
       [&] {
         Bar(-30, 0, 100, 130);
         Bar(600, 400, 100, 100);
       },
       [&] {
         for (int16_t row = 0; row < 130; ++row) HLine(-30, row, 100);
         for (int16_t row = 400; row < 500; ++row) HLine(600, row, 100);
       }},
      // A span of no bytes on the screen still puts the window on each row's bank.
      {"Bar of no columns", [&] { Bar(300, 96, 0, 20); },
       [&] {
         for (int16_t row = 96; row < 116; ++row) HLine(300, row, 0);
       }},
  };
  DrawColor = 77;
  BackColor = 5;
  for (const Case& c : cases) {
    const Outcome routine = Drawn(c.routine);
    const Outcome reference = Drawn(c.reference);
    EXPECT_EQ(routine.windowCalls, reference.windowCalls) << c.name;
    EXPECT_EQ(routine.writeBank, reference.writeBank) << c.name;
    EXPECT_EQ(routine.readBank, reference.readBank) << c.name;
    EXPECT_TRUE(routine.screen == reference.screen) << c.name;
    EXPECT_GT(reference.windowCalls, 0u) << c.name << " never reached a second bank";
  }
}

// FillCircle spelled with HLine: a span at every step of the recurrence, the lower
// half from its bottom row up, the upper half from its top row down, then the centre.
void FillCircleBySpans(int16_t cx, int16_t cy, int16_t r) {
  int32_t x = 0;
  for (const int dir : {-1, +1}) {
    int32_t y = r, err = 2 - 2 * r, k = 3 * r - 1, s = 1, row = dir < 0 ? cy + r : cy - r;
    x = 0;
    if (r <= 0) continue;
    while (k != -1) {
      HLine(static_cast<int16_t>(cx - x), static_cast<int16_t>(row), static_cast<int16_t>(2 * x));
      if (err + y > 0) row += dir, k -= 3, y -= 1, err -= k;
      if (x > err) x += 1, s += 2, err += s;
    }
  }
  HLine(static_cast<int16_t>(cx - x), cy, static_cast<int16_t>(2 * x));
}

// Discs whose rows start a bank (row 0; 103 and 205, the first whole rows after the
// crossings of rows 102 and 204) or end one, drawn from bank 0 and from the bank of
// their centre: each row's window call is its span's, none to a bank the disc does
// not touch, even when its pixels would come out the same.
// Rows of 1,024 bytes with tables set by hand to match (64 rows a bank, no row
// crossing): every bank's first row lies right under the last row of the bank
// before, whose window is another one.
TEST_P(WindowCalls, DiscsOnTheFirstAndLastRowsOfABankCallTheWindowAsTheirSpansDo) {
  struct Disc { uint16_t width; int16_t cx, cy, r; };
  DrawColor = 77;
  for (const Disc d : {Disc{640, 320, 9, 9}, Disc{640, 100, 112, 9}, Disc{640, 540, 214, 9}, Disc{640, 320, 109, 6},
                       Disc{640, 320, 92, 9}, Disc{640, 200, 195, 8}, Disc{640, 320, 240, 200}, Disc{1024, 300, 72, 7},
                       Disc{1024, 500, 7, 6}, Disc{1024, 400, 60, 8}, Disc{1024, 200, 200, 9}}) {
    ScreenWidth = d.width;
    zelmora::core::BuildBankTables();
    if (d.width == 1024) {
      for (int y = 0; y < 480; ++y) {
        BankSplit[y] = 0;
        BankStart[y] = static_cast<uint8_t>(y / 64 * BankStep);
      }
      zelmora::core::IndexBankRuns();
    }
    for (const uint8_t bank : {uint8_t{0}, BankStart[d.cy]}) {
      const Outcome routine = Drawn([&] { FillCircle(d.cx, d.cy, d.r); }, bank);
      const Outcome reference = Drawn([&] { FillCircleBySpans(d.cx, d.cy, d.r); }, bank);
      const std::string name = std::to_string(d.cx) + "," + std::to_string(d.cy) + " r " + std::to_string(d.r) +
                               " on rows of " + std::to_string(d.width) + " from bank " + std::to_string(bank);
      EXPECT_EQ(routine.windowCalls, reference.windowCalls) << name;
      EXPECT_EQ(routine.writeBank, reference.writeBank) << name;
      EXPECT_TRUE(routine.screen == reference.screen) << name;
    }
  }
  ScreenWidth = 640;
  zelmora::core::BuildBankTables();
}

// The virtual screen shown: each of its rows as PutScreenRow puts it, at places
// across the banks and over each edge, from the window on the first row's bank or
// elsewhere, and with a ScreenWidth set by hand that the row tables do not know yet.
TEST_P(WindowCalls, TheVirtualScreenCallsTheWindowAsItsRowsDo) {
  struct Place { uint16_t x, y; uint8_t bank; uint16_t width; };
  const Place places[] = {{100, 150, 0, 640},    {100, 150, 3, 640},   {0, 0, 0, 640},      {384, 280, 4, 640},
                          {500, 300, 0, 640},    {65516, 90, 1, 640},  {200, 400, 0, 640},  {30, 65486, 0, 640},
                          {128, 95, 1, 640},     {40000, 10, 0, 640},  {0, 280, 0, 640},    {300, 60, 2, 800}};
  RetraceSync = 0;
  InitVirtualScreen(0, 0);
  for (uint32_t i = 0; i < VirtualBytes; ++i) VirtualScreen[i] = static_cast<uint8_t>(i * 7 + i / 256 + 1);
  for (const Place& p : places) {
    ScreenWidth = p.width;
    VirtualX = p.x;
    VirtualY = p.y;
    const Outcome routine = Drawn([] { ShowVirtualScreen(); }, p.bank);
    const Outcome reference = Drawn(
        [] {
          for (int32_t i = 0; i < VirtualHeight; ++i) {
            zelmora::core::PutScreenRow(static_cast<int16_t>(VirtualX), static_cast<int16_t>(VirtualY) + i,
                                        VirtualScreen + VirtualWidth * i, VirtualWidth);
          }
        },
        p.bank);
    const std::string name = std::to_string(p.x) + "," + std::to_string(p.y) + " from bank " + std::to_string(p.bank) +
                             " on rows of " + std::to_string(p.width);
    EXPECT_EQ(routine.windowCalls, reference.windowCalls) << name;
    EXPECT_EQ(routine.writeBank, reference.writeBank) << name;
    EXPECT_EQ(routine.readBank, reference.readBank) << name;
    EXPECT_TRUE(routine.screen == reference.screen) << name;
    // Rebuilt for the next place: a row put through the banked path finds them again.
    ScreenWidth = 640;
    zelmora::core::BuildBankTables();
  }
  FreeVirtualScreen();
}

INSTANTIATE_TEST_SUITE_P(Cards, WindowCalls, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

}  // namespace
