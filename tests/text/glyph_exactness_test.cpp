// Glyphs against a pixel-by-pixel transcription of their drawing (every set bit a
// PutPixel in ink, every clear one in the back colour when opaque): the same bytes
// over a busy background, the same window calls and the same bank left behind,
// for every character, at cells inside one bank, on rows that cross a bank, at
// the right edge, half off the top and the bottom, and for fonts narrower, taller and wider than the built-in one.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

constexpr uint16_t kWindowCall = 0x4F05;

void PixelByPixel(int16_t x, int16_t y, uint8_t c, bool opaque) {
  const uint8_t ink = DrawColor;
  const int columns = FontWidth < 8 ? FontWidth : 8;
  for (int i = 0; i < FontHeight && c * FontHeight + i < FontDataBytes; ++i) {
    const uint8_t bits = FontData[c * FontHeight + i];
    for (int j = 0; j < columns; ++j) {
      const int px = x + j, py = y + i;
      const bool set = (bits & (0x80 >> j)) != 0;
      if (px < 0 || px >= 640 || py < 0 || py >= 480 || (!set && !opaque)) continue;
      DrawColor = set ? ink : BackColor;
      PutPixel(static_cast<int16_t>(px), static_cast<int16_t>(py));
      DrawColor = ink;
    }
  }
}

struct Outcome {
  std::vector<uint8_t> screen;
  uint32_t windowCalls;
  uint8_t writeBank;
};

Outcome Drawn(const std::function<void()>& draw) {
  testsupport::FillBusy();
  WriteBank = 0;
  SetWriteWindow();
  ReadBank = 0;
  SetReadWindow();
  pc::ResetCallCounts();
  draw();
  return {testsupport::ScreenRect(0, 0, 640, 480), pc::CallCount(0x10, kWindowCall), WriteBank};
}

struct Font {
  uint8_t width, height;
};

class GlyphExactness : public ::testing::TestWithParam<testsupport::Card> {
 protected:
  void SetUp() override { testsupport::StartGraphics(0x101, testsupport::MachineWith(GetParam())); }
  void TearDown() override {
    FontWidth = 8;
    FontHeight = 14;
  }
};

TEST_P(GlyphExactness, EveryCharacterStoresWhatItsPixelsWouldAndCallsTheWindowAsTheyWould) {
  // Rows 95-109 cross the bank boundary of row 102 (at column 256 with 64 KB banks);
  // 4 KB banks cross on many more rows. Cells at the right edge, half off the top and bottom.
  const int16_t places[][2] = {{10, 20},  {250, 95},  {252, 98}, {256, 101}, {300, 102}, {0, 200},
                               {632, 300}, {100, -6}, {400, 472}, {632, 466}, {60, 405}};
  const Font fonts[] = {{8, 14}, {6, 14}, {8, 16}, {10, 20}};
  DrawColor = 77;
  BackColor = 5;
  for (const Font font : fonts) {
    FontWidth = font.width;
    FontHeight = font.height;
    for (const auto& place : places) {
      for (const bool opaque : {false, true}) {
        // Several characters over each other, so that one row's mistake is not hidden.
        for (int first = 0; first < 256; first += 64) {
          const auto glyphs = [&](bool reference) {
            for (int c = first; c < first + 64; ++c) {
              if (reference) {
                PixelByPixel(place[0], place[1], static_cast<uint8_t>(c), opaque);
                continue;
              }
              TextX = place[0];
              TextY = place[1];
              opaque ? OutCharOpaque(static_cast<uint8_t>(c)) : OutChar(static_cast<uint8_t>(c));
            }
          };
          const Outcome routine = Drawn([&] { glyphs(false); });
          const Outcome reference = Drawn([&] { glyphs(true); });
          SCOPED_TRACE(testing::Message() << "font " << int{font.width} << "x" << int{font.height} << " at ("
                                          << place[0] << ", " << place[1] << ") opaque " << opaque
                                          << " characters from " << first);
          ASSERT_TRUE(routine.screen == reference.screen);
          ASSERT_EQ(routine.windowCalls, reference.windowCalls);
          ASSERT_EQ(routine.writeBank, reference.writeBank);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, GlyphExactness, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

}  // namespace
