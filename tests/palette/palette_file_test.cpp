/*
 * Checks that palette files are the 768 raw bytes of LibraryPalette with nothing around them, and
 * that loading changes this array but not the DAC. Each test writes or names its own file in the
 * working directory, makes one call and compares the array, the file or the error window with what
 * is expected.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "support/files.h"
#include "support/glyphs.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

std::vector<uint8_t> Library() { return std::vector<uint8_t>(LibraryPalette, LibraryPalette + 768); }
std::vector<uint8_t> Dac() { return std::vector<uint8_t>(pc::Dac(), pc::Dac() + 768); }

class PaletteFiles : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartGraphics(0x101); }
};

TEST_F(PaletteFiles, SavedFileIsTheLibraryPaletteAndReplacesALongerFile) {
  // The old file is longer than a palette, so a save that did not truncate it would leave 1232
  // bytes of 0xAA behind.
  WriteFile("saved.pal", std::vector<uint8_t>(2000, 0xAA));
  EXPECT_EQ(SavePalette("saved.pal"), 0);
  EXPECT_EQ(ReadFile("saved.pal"), Library());
  std::remove("saved.pal");
}

TEST_F(PaletteFiles, LoadedFileReplacesTheLibraryPaletteButNotTheDac) {
  std::vector<uint8_t> file(768);
  // The values fall from 63 to 0 again and again, so byte 0 is 63 where the default palette holds
  // 0.
  for (int i = 0; i < 768; ++i) file[i] = static_cast<uint8_t>(63 - i % 64);
  WriteFile("loaded.pal", file);
  const std::vector<uint8_t> dac = Dac();
  EXPECT_EQ(LoadPalette("loaded.pal"), 0);
  EXPECT_EQ(Library(), file);
  EXPECT_EQ(Dac(), dac);
  std::remove("loaded.pal");
}

TEST_F(PaletteFiles, ShortFileReplacesOnlyWhatItHolds) {
  std::vector<uint8_t> expected = Library();
  // 100 bytes are 33 whole entries and the red of entry 33; the other 668 bytes must keep their
  // values.
  const std::vector<uint8_t> file(100, 7);
  std::copy(file.begin(), file.end(), expected.begin());
  WriteFile("short.pal", file);
  EXPECT_EQ(LoadPalette("short.pal"), 0);
  EXPECT_EQ(Library(), expected);
  std::remove("short.pal");
}

TEST_F(PaletteFiles, MissingOrUncreatableFileShowsItsErrorAndKeepsThePalette) {
  // "Palette file not found..." and "Palette file not saved...": the letter at 17 differs.
  struct Case { bool save; const char* path; char letter; };
  const std::vector<uint8_t> library = Library();
  for (const Case& c : {Case{false, "no_such.pal", 'f'}, Case{true, "no_such_dir/out.pal", 's'}}) {
    testsupport::FillScreen(0);
    // The error window takes this key to close, and the call could not return without one.
    pc::PushKey(' ', 0x39);
    EXPECT_EQ(c.save ? SavePalette(c.path) : LoadPalette(c.path), -1) << c.path;
    EXPECT_EQ(pc::KeysWaiting(), 0) << c.path;
    EXPECT_EQ(testsupport::VideoPixel(60, 110), ErrorBackColor) << c.path;
    // Characters are 9 pixels apart from x = 68, so the letter at 17 starts at 221.
    EXPECT_EQ(testsupport::CellRows(68 + 17 * 9, 120, 14, 255), testsupport::GlyphRows(c.letter)) << c.path;
    EXPECT_EQ(Library(), library);
  }
}

}  // namespace
