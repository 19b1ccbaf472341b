/*
 * Tests the 256-byte table that maps the colour numbers of a foreign palette to the nearest
 * LibraryPalette entries, and its use on sprite pixels. MakePaltrans fills PaltransBuffer and
 * reuses the block on later calls; PaltransSprite and PaltransPlanes then rewrite pixels in place
 * through it. The table lasts until the mode is set back to text, which releases it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/error_window.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

class ColourTranslation : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartGraphics(0x101); }
};

TEST_F(ColourTranslation, TheTableMapsEveryIndexToItsNearestLibraryColour) {
  // The library's own palette maps each colour to its first entry of that colour.
  MakePaltrans(LibraryPalette);
  ASSERT_NE(PaltransBuffer, nullptr);
  for (int i = 0; i < 256; ++i) {
    // The search ends at i itself at the latest, so it needs no other bound.
    int first = 0;
    while (!std::equal(LibraryPalette + 3 * first, LibraryPalette + 3 * first + 3, LibraryPalette + 3 * i)) ++first;
    EXPECT_EQ(PaltransBuffer[i], first) << i;
  }
  // A foreign grey ramp, into the same block.
  uint8_t* block = PaltransBuffer;
  std::vector<uint8_t> grey(768);
  // Entry n becomes grey n / 4 in all three components, from 0 up to 63 for entry 255.
  for (int i = 0; i < 768; ++i) grey[i] = static_cast<uint8_t>(i / 3 / 4);
  MakePaltrans(grey.data());
  EXPECT_EQ(PaltransBuffer, block);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(PaltransBuffer[i], NearestColor(static_cast<uint8_t>(i), grey.data())) << i;
}

TEST_F(ColourTranslation, PlanesAreTranslatedExactlyWithinTheirBlock) {
  struct Case { int first, last; size_t from, to; };
  // Three planes of 7 x 5 inside a larger buffer that shows any byte written outside.
  const size_t plane = 35;
  // The planes are bytes 0..34, 35..69 and 70..104. A last plane of 9 is cut off at the sprite's
  // third plane, and a reversed range changes nothing.
  for (auto [first, last, from, to] :
       {Case{0, 2, 0, 3 * plane}, Case{1, 1, plane, 2 * plane}, Case{2, 9, 2 * plane, 3 * plane}, Case{2, 1, 0, 0}}) {
    std::vector<uint8_t> buffer(3 * plane + 16, 7);
    for (size_t i = 0; i < 3 * plane; ++i) buffer[i] = static_cast<uint8_t>(i);
    Sprite sprite{};
    sprite.width = 7, sprite.height = 5, sprite.shownRows = 5, sprite.planes = 3, sprite.pixels = buffer.data();
    uint8_t shifted[768];
    // The unshifted palette would map index 36, for one, to itself and hide whether its byte had
    // been translated. Entry 255 wraps round to colour 0.
    for (int i = 0; i < 768; ++i) shifted[i] = LibraryPalette[(i + 3) % 768];  // entry i holds colour i + 1
    MakePaltrans(shifted);
    if (first == 0 && last == 2) {
      PaltransSprite(sprite);
    } else {
      PaltransPlanes(static_cast<uint8_t>(first), static_cast<uint8_t>(last), sprite);
    }
    for (size_t i = 0; i < buffer.size(); ++i) {
      // The buffer has been overwritten by now, so the old value is worked out again from the
      // index; the 16 guard bytes held 7.
      const uint8_t before = i < 3 * plane ? static_cast<uint8_t>(i) : 7;
      EXPECT_EQ(buffer[i], i >= from && i < to ? PaltransBuffer[before] : before) << first << ".." << last << " @" << i;
    }
  }
}

TEST_F(ColourTranslation, WithoutATableNothingChangesAndShutdownReleasesTheTable) {
  std::vector<uint8_t> pixels(20, 3);
  Sprite sprite{};
  sprite.width = 4, sprite.height = 5, sprite.planes = 1, sprite.pixels = pixels.data();
  // No table has been made yet, so the pixels must come back unchanged.
  PaltransSprite(sprite);
  EXPECT_EQ(pixels, std::vector<uint8_t>(20, 3));
  const uint32_t before = platform::FarCoreLeft();
  MakePaltrans(LibraryPalette);
  EXPECT_LT(platform::FarCoreLeft(), before);
  SetVideoMode(3);
  EXPECT_EQ(PaltransBuffer, nullptr);
  EXPECT_EQ(platform::FarCoreLeft(), StartHeap);
}

TEST(ColourTranslationMemory, NoRoomForTheTableEndsTheProgram) {
  // The heap is filled in a child process, which keeps it from other tests. Blocks of 4096 bytes
  // use it up quickly, and blocks of 257 then take what remains until a request of the table's own
  // size fails.
  EXPECT_EXIT(
      {
        testsupport::StartGraphics(0x101);
        // The far heap taken until not even the table's 257 bytes are left.
        for (uint32_t size : {4096u, 257u})
          while (platform::FarAlloc(size) != nullptr) {
          }
        testsupport::ReportAndCloseErrorWindow();
        MakePaltrans(LibraryPalette);
      },
      ::testing::ExitedWithCode(2), "<<message No memory on PALTRANS buffer>>");
}

}  // namespace
