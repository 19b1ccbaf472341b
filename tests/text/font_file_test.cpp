/*
 * Writes small font files, loads them with LoadFont and checks the returned count, the cell size
 * and the whole glyph table. FontWidth, FontHeight, FontData and FontLoads are globals that
 * outlast a call, so the tests either start the graphics first or take a copy of the table to
 * compare with. A load that fails opens a window that waits for a key, so that key must be queued
 * before the call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "screen_reading.h"
#include "support/files.h"
#include "support/glyphs.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

constexpr char kMissing[] = "no_such_font.fnt";

// A font file: cell size, then the glyph bytes, each byte i of the table i % 251 + 1.
std::vector<uint8_t> FontFile(uint8_t width, uint8_t height, std::size_t glyphBytes) {
  std::vector<uint8_t> bytes{width, height};
  // The values run from 1 to 251 and start again, so none is 0 and a table shifted by 16 or 256
  // bytes would not match.
  for (std::size_t i = 0; i < glyphBytes; ++i) bytes.push_back(static_cast<uint8_t>(i % 251 + 1));
  return bytes;
}

TEST(FontFiles, MissingFileShowsTheErrorWindowAndKeepsTheFont) {
  testsupport::StartGraphics(0x101);
  const std::vector<uint8_t> before(FontData, FontData + FontDataBytes);
  // Queued first, because LoadFont does not return from the error window until it has read a key.
  pc::PushKey(' ', 0x39);
  EXPECT_EQ(LoadFont(kMissing), -1);
  EXPECT_EQ(pc::KeysWaiting(), 0);  // the window waited for the key
  EXPECT_GT(textcheck::CountColour(50, 100, 50 + 26 * 9, 153, ErrorBackColor), 1000);
  EXPECT_EQ(std::vector<uint8_t>(FontData, FontData + FontDataBytes), before);
  EXPECT_EQ(FontWidth, 8);
  EXPECT_EQ(FontHeight, 14);
  EXPECT_EQ(FontLoads, 1);
}

TEST(FontFiles, EveryCallCountsAndAGoodFileReturnsTheCount) {
  testsupport::StartGraphics(0x101);
  testsupport::WriteFile("good_8x16.fnt", FontFile(8, 16, 4096));
  pc::PushKey(' ', 0x39);
  pc::PushKey(' ', 0x39);
  EXPECT_EQ(LoadFont(kMissing), -1);
  EXPECT_EQ(LoadFont(kMissing), -1);
  // The two failed loads counted as well, so the first good one returns 3.
  EXPECT_EQ(LoadFont("good_8x16.fnt"), 3);
  EXPECT_EQ(FontWidth, 8);
  EXPECT_EQ(FontHeight, 16);
  EXPECT_EQ(FontData[0], 1);
  EXPECT_EQ(FontData[4095], 4095 % 251 + 1);
  // Glyph 2 of the new font is the 16 bytes from 32 on.
  DrawColor = 9;
  TextX = 100;
  TextY = 100;
  OutChar(2);
  EXPECT_EQ(testsupport::CellRows(100, 100, 16, 9), std::vector<uint8_t>(FontData + 32, FontData + 48));
  EXPECT_EQ(TextX, 109);
  std::remove("good_8x16.fnt");
}

TEST(FontFiles, ShortFileLeavesWhatItCannotSupply) {
  struct Case { std::vector<uint8_t> bytes; uint8_t width, height; std::size_t glyphBytes; };
  // An empty file changes nothing, one byte sets only the width, two set the whole cell size, and
  // the last file also replaces the first 100 glyph bytes.
  const Case cases[] = {
      {{}, 8, 14, 0},
      {{6}, 6, 14, 0},
      {{7, 12}, 7, 12, 0},
      {FontFile(8, 10, 100), 8, 10, 100},
  };
  for (const Case& c : cases) {
    // The previous case left its own cell size behind; a file too short to give one must show 8 x
    // 14 here.
    FontWidth = 8;
    FontHeight = 14;
    // Starts from the table as it stands, so bytes beyond the file's end are expected to keep
    // their old values.
    std::vector<uint8_t> expected(FontData, FontData + FontDataBytes);
    for (std::size_t i = 0; i < c.glyphBytes; ++i) expected[i] = c.bytes[2 + i];
    testsupport::WriteFile("short.fnt", c.bytes);
    // The graphics are not started here and each pass adds a load, so no exact count is expected.
    EXPECT_GE(LoadFont("short.fnt"), 1);
    EXPECT_EQ(FontWidth, c.width) << c.bytes.size();
    EXPECT_EQ(FontHeight, c.height) << c.bytes.size();
    EXPECT_EQ(std::vector<uint8_t>(FontData, FontData + FontDataBytes), expected) << c.bytes.size();
  }
  std::remove("short.fnt");
}

// A file longer than the table fills the 4,096 bytes and not one byte past them
// (the sanitizer build sees any byte written beyond FontData).
TEST(FontFiles, ALongerFileFillsTheTableAndNoMore) {
  testsupport::StartGraphics(0x101);
  std::vector<uint8_t> bytes = FontFile(8, 16, 5000);
  testsupport::WriteFile("long.fnt", bytes);
  EXPECT_EQ(LoadFont("long.fnt"), 1);
  EXPECT_EQ(FontWidth, 8);
  EXPECT_EQ(FontHeight, 16);
  // The table takes file bytes 2 to 4,097; the last 904 of the 5,000 glyph bytes are left out.
  EXPECT_EQ(std::vector<uint8_t>(FontData, FontData + FontDataBytes),
            std::vector<uint8_t>(bytes.begin() + 2, bytes.begin() + 2 + FontDataBytes));
  EXPECT_EQ(FontLoads, 1);
  std::remove("long.fnt");
}

}  // namespace
