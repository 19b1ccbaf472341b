// Glyphs against a pixel-by-pixel transcription of their drawing (every set bit a
// PutPixel in ink, every clear one in the back colour when opaque): the same bytes
// over a busy background, the same window calls and the same bank left behind,
// for every character, at cells inside one bank, on rows that cross a bank, at
// the right edge, half off the top and the bottom, and for fonts narrower, taller and wider than the built-in one;
// and strings against the same glyphs drawn one character at a time, with the cursor's wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/glyphs.h"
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

// The built-in cell, a narrow one, a taller one and one wider than a byte.
constexpr Font kFonts[] = {{8, 14}, {6, 14}, {8, 16}, {10, 20}};

void UseFont(Font font) {
  FontWidth = font.width;
  FontHeight = font.height;
}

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
  DrawColor = 77;
  BackColor = 5;
  for (const Font font : kFonts) {
    UseFont(font);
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

void ScreenPlot(int x, int y, uint8_t colour) {
  if (x < 0 || x >= 640 || y < 0 || y >= 480) return;
  const uint8_t ink = DrawColor;
  DrawColor = colour;
  PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DrawColor = ink;
}

// 100 characters of every kind: letters, blanks (0 is not one: it ends the string), boxes.
std::string MixedText() {
  std::string text;
  for (int i = 0; i < 100; ++i) text += static_cast<char>(i % 9 == 4 ? ' ' : (i * 37) % 255 + 1);
  return text;
}

struct TextOutcome {
  Outcome drawn;
  int16_t textX, textY;
};

// OutText (or its plain transcription) of each text in turn from (x, y), with
// `between` run before each text after the first (a font changed by the program).
TextOutcome Written(int16_t x, int16_t y, const std::vector<std::string>& texts, bool opaque, bool reference,
                    const std::function<void()>& between) {
  const Outcome drawn = Drawn([&] {
    TextX = x;
    TextY = y;
    TextOpaque = opaque;
    for (std::size_t t = 0; t < texts.size(); ++t) {
      if (t > 0) between();
      reference ? testsupport::CharacterByCharacter(texts[t], opaque, 632, ScreenPlot) : OutText(texts[t].c_str());
    }
  });
  TextOpaque = 0;
  return {drawn, TextX, TextY};
}

void ExpectSameText(const TextOutcome& routine, const TextOutcome& reference) {
  ASSERT_TRUE(routine.drawn.screen == reference.drawn.screen);
  ASSERT_EQ(routine.drawn.windowCalls, reference.drawn.windowCalls);
  ASSERT_EQ(routine.drawn.writeBank, reference.drawn.writeBank);
  ASSERT_EQ(routine.textX, reference.textX);
  ASSERT_EQ(routine.textY, reference.textY);
}

TEST_P(GlyphExactness, StringsStoreWhatTheirCharactersWouldAcrossBanksWrapsAndEdges) {
  struct Place { int16_t x, y; const char* what; };
  const Place places[] = {{3, 20, "in one bank"},          {3, 95, "across the bank row 102"},
                          {500, 88, "wrapping onto row 102"}, {200, -6, "half off the top"},
                          {400, 470, "half off the bottom"},  {560, 462, "wrapping off the bottom"},
                          {3, 300, "in a bank of its own"}};
  const std::string texts[] = {MixedText(), "      ", std::string(40, '\xDB')};  // ink, blanks only, full cells
  DrawColor = 77;
  BackColor = 5;
  for (const Font font : kFonts) {
    UseFont(font);
    for (const int8_t spacing : {1, -1}) {
      CharSpacing = spacing;
      for (const Place& place : places) {
        for (const std::string& text : texts) {
          for (const bool opaque : {false, true}) {
            SCOPED_TRACE(testing::Message() << "font " << int{font.width} << "x" << int{font.height} << " spacing "
                                            << int{spacing} << " " << place.what << " opaque " << opaque
                                            << " text of " << text.size());
            const auto nothing = [] {};
            ExpectSameText(Written(place.x, place.y, {text}, opaque, false, nothing),
                           Written(place.x, place.y, {text}, opaque, true, nothing));
          }
        }
      }
    }
  }
  CharSpacing = 1;
}

TEST_P(GlyphExactness, AFontChangedBetweenStringsIsDrawnAsItNowIs) {
  std::vector<uint8_t> saved(FontData, FontData + FontDataBytes);
  const auto changeFont = [] {
    for (int i = 0; i < FontDataBytes; ++i) FontData[i] = static_cast<uint8_t>(FontData[i] ^ (i * 7));
    FontHeight = static_cast<uint8_t>(FontHeight == 14 ? 16 : 14);
  };
  DrawColor = 77;
  BackColor = 5;
  const std::vector<std::string> texts = {MixedText().substr(0, 30), MixedText().substr(30, 30),
                                          MixedText().substr(60, 40)};
  for (const int16_t y : {20, 90, 466}) {
    for (const bool opaque : {false, true}) {
      SCOPED_TRACE(testing::Message() << "from row " << y << " opaque " << opaque);
      std::copy(saved.begin(), saved.end(), FontData);
      FontHeight = 14;
      const TextOutcome routine = Written(400, y, texts, opaque, false, changeFont);
      std::copy(saved.begin(), saved.end(), FontData);
      FontHeight = 14;
      ExpectSameText(routine, Written(400, y, texts, opaque, true, changeFont));
    }
  }
  std::copy(saved.begin(), saved.end(), FontData);
}

INSTANTIATE_TEST_SUITE_P(Cards, GlyphExactness, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

}  // namespace
