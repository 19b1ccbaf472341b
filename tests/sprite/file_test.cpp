// Sprite files: round trips, plane counts from the file's length, extra planes,
// and every failure of the loaders and the saver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sprite_check.h"
#include "support/files.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using spritecheck::MakeSprite;
using spritecheck::SpriteFileBytes;
using testsupport::ReadFile;
using testsupport::StartGraphics;
using testsupport::WriteFile;

// The body bytes of the file tests: 1, 8, 15, ... (wrapping at 256).
std::vector<uint8_t> Sevens(std::size_t n) { return spritecheck::Counting(n, 1, 7); }

// Each test starts graphics in mode 0x101 first, since the failure tests read the loaders' error
// window back off the screen.
class Files : public ::testing::Test {
 protected:
  void SetUp() override { StartGraphics(0x101); }
  // Built while the fixture is constructed, when the running test is already known, so each test
  // of this fixture works on a file named after itself.
  const std::string path_ = ::testing::TempDir() + "zelmora_sprite_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".spr";
};

TEST_F(Files, SavedSpritesLoadBackWithTheirPlanesAndNoTable) {
  Sprite s = MakeSprite(5, 3, 3, Sevens(45));
  // One shown row, hash plane 2 and a built table are state the file must not carry: all 45 bytes
  // are still expected in it, and the load has to reset the three.
  s.shownRows = 1;
  s.hashPlane = 2;
  BuildHash(s);
  ASSERT_EQ(SaveSprite(s, path_.c_str()), 0);
  EXPECT_EQ(ReadFile(path_), SpriteFileBytes(5, 3, Sevens(45)));

  Sprite back{};
  // The position is not part of the file, so a value set beforehand must survive the load.
  back.x = 12;
  ASSERT_EQ(LoadSprite(back, path_.c_str()), 0);
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.shownRows, 3);
  EXPECT_EQ(back.planes, 3);
  EXPECT_EQ(back.hashSize, 0);
  EXPECT_EQ(back.hashPlane, 0);
  EXPECT_EQ(back.x, 12);
  EXPECT_EQ(std::vector<uint8_t>(back.pixels, back.pixels + 45), Sevens(45));
  FreeSprite(back);
}

TEST_F(Files, ThePlaneCountFollowsTheFileLengthAndExtraPlanesAreAdded) {
  // The expected count is the whole planes in the body plus the extra ones. Case{4, 1, 1} has only
  // half a plane, yet loads because the extra plane gives the sprite something to hold.
  struct Case { std::size_t bodyBytes; uint8_t extra; uint8_t planes; };
  // Planes of 4 x 2 = 8 bytes: 2.5 planes load as 2; 3 planes plus 1 give 4.
  for (auto [bodyBytes, extra, planes] : {Case{20, 0, 2}, Case{24, 1, 4}, Case{8, 0, 1}, Case{4, 1, 1}}) {
    WriteFile(path_, SpriteFileBytes(4, 2, Sevens(bodyBytes)));
    Sprite s{};
    ASSERT_EQ(LoadSpritePlus(extra, s, path_.c_str()), 0) << bodyBytes;
    EXPECT_EQ(s.planes, planes) << bodyBytes;
    // Integer division drops the cut plane: 20 bytes compare as 16, and 4 bytes as none. The
    // content of an added plane is not checked.
    const std::size_t loaded = (bodyBytes / 8) * 8;
    EXPECT_EQ(std::vector<uint8_t>(s.pixels, s.pixels + loaded), Sevens(loaded)) << bodyBytes;
    FreeSprite(s);
  }
}

TEST_F(Files, LoadSpriteNumTakesTheFirstPlanesOnly) {
  WriteFile(path_, SpriteFileBytes(3, 2, Sevens(30)));  // 5 planes
  Sprite s{};
  // A plane is 3 x 2 = 6 bytes, so two planes are the first 12 bytes of the body.
  ASSERT_EQ(LoadSpriteNum(2, s, path_.c_str()), 0);
  EXPECT_EQ(s.planes, 2);
  EXPECT_EQ(std::vector<uint8_t>(s.pixels, s.pixels + 12), Sevens(12));
  FreeSprite(s);
  // More planes than the file holds: the rows it cannot supply are left unfilled.
  ASSERT_EQ(LoadSpriteNum(9, s, path_.c_str()), 0);
  // Nine planes need 54 bytes and the file has 30; the last 24 have no defined content, so only
  // the first 30 are compared.
  EXPECT_EQ(s.planes, 9);
  EXPECT_EQ(std::vector<uint8_t>(s.pixels, s.pixels + 30), Sevens(30));
  FreeSprite(s);
}

TEST_F(Files, AHeightOf255LoadsAndTheLargestBlockIsTaken) {
  WriteFile(path_, SpriteFileBytes(257, 255, Sevens(257 * 255)));  // 65,535 bytes
  Sprite s{};
  ASSERT_EQ(LoadSprite(s, path_.c_str()), 0);
  EXPECT_EQ(s.height, 255);
  EXPECT_EQ(s.planes, 1);
  // The last byte shows that the read reached the end of the block: 1 + 7 * 65534 wraps to 243.
  EXPECT_EQ(s.pixels[65534], Sevens(65535)[65534]);
  FreeSprite(s);
}

TEST_F(Files, SavingOverALongerFileLeavesExactlyTheSprite) {
  // If the old tail stayed, the file would still be 1,000 bytes long and its 996 body bytes would
  // load as 249 planes of 4 bytes.
  WriteFile(path_, std::vector<uint8_t>(1000, 9));
  Sprite s = MakeSprite(2, 2, 2, Sevens(8));
  ASSERT_EQ(SaveSprite(s, path_.c_str()), 0);
  EXPECT_EQ(ReadFile(path_).size(), 4u + 8u);
  Sprite back{};
  LoadSprite(back, path_.c_str());
  EXPECT_EQ(back.planes, 2);
}

TEST_F(Files, AMissingFileShowsTheErrorAndLeavesTheRecord) {
  Sprite s{};
  // A marker value: a loader that stored the header before it failed would overwrite it.
  s.width = 77;
  // The error window takes one key, so it is queued before the call; the empty queue afterwards
  // shows that the window did open and close.
  pc::PushKey(' ', 0x39);
  EXPECT_EQ(LoadSprite(s, "/nonexistent/zelmora.spr"), -1);
  EXPECT_EQ(spritecheck::ErrorMessageOnScreen(), "Bitmap file not found...");
  EXPECT_EQ(pc::KeysWaiting(), 0);
  EXPECT_EQ(s.width, 77);
  // The first failure used up its key, so the second needs its own.
  pc::PushKey(' ', 0x39);
  EXPECT_EQ(LoadSpriteNum(1, s, "/nonexistent/zelmora.spr"), -1);
  EXPECT_EQ(s.width, 77);
}

TEST_F(Files, AFileThatCannotBeCreatedShowsTheError) {
  Sprite s = MakeSprite(2, 2, 1, Sevens(4));
  pc::PushKey(' ', 0x39);
  // A folder that is missing from the test's own folder, never a place outside it.
  EXPECT_EQ(SaveSprite(s, testsupport::OwnFile("no_dir/zelmora.spr").c_str()), -1);
  EXPECT_EQ(spritecheck::ErrorMessageOnScreen(), "Bitmap file not created...");
  EXPECT_EQ(pc::KeysWaiting(), 0);
}

// A file cut inside its header, or without one whole plane when its planes are all
// that is asked for, is reported as damaged in the loaders' file-error window.
TEST_F(Files, ADamagedFileIsReportedAsDamagedAndLeavesTheRecord) {
  struct Case { const char* name; std::vector<uint8_t> file; bool num; };
  // A 4 x 4 plane is 16 bytes, so 15 is the longest body without a whole one. LoadSprite adds no
  // extra planes, which leaves nothing to load.
  const Case cases[] = {
      {"Empty", {}, false},
      {"ShorterThanItsHeader", {1, 0, 4}, false},
      {"HeaderOnly", SpriteFileBytes(4, 4, {}), false},
      {"LessThanAPlane", SpriteFileBytes(4, 4, std::vector<uint8_t>(15, 1)), false},
      {"NumShorterThanItsHeader", {9}, true},
  };
  for (const auto& c : cases) {
    WriteFile(path_, c.file);
    Sprite s{};
    s.width = 77;
    pc::PushKey(' ', 0x39);
    EXPECT_EQ(c.num ? LoadSpriteNum(1, s, path_.c_str()) : LoadSprite(s, path_.c_str()), -1) << c.name;
    EXPECT_EQ(spritecheck::ErrorMessageOnScreen(), "Bitmap file damaged...") << c.name;
    EXPECT_EQ(pc::KeysWaiting(), 0) << c.name;
    EXPECT_EQ(s.width, 77) << c.name;
    // No block may be left in the record after a failure, or the caller would have to free a
    // sprite that never loaded.
    EXPECT_EQ(s.pixels, nullptr) << c.name;
  }
}

// The fatal refusals, each with its own message. Blocks are sized without 16-bit
// wrap: 300 x 255 = 76,500 bytes is refused, where a 16-bit product would have
// asked for 10,964 bytes and then read the whole plane into them.
TEST(FileRefusals, BadHeadersAndOversizedBlocksEndTheProgram) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    int loader;  // 0 LoadSprite, 1 LoadSpritePlus(200, ...), 2 LoadSpriteNum(3, ...)
    const char* message;
  };
  // Each case breaks one limit. In PlanesTooBig a plane of 10,000 bytes fits, but seven make
  // 70,000; NumTooBig asks for 3 x 40,000. ExtraPastThePlaneCount gives 60 + 200 = 260 planes,
  // which is only 260 bytes but more than the 255 allowed.
  const Case cases[] = {
      {"HeightOf256", SpriteFileBytes(2, 256, std::vector<uint8_t>(512, 1)), 0, "Sprite DY size too big"},
      {"WidthZero", SpriteFileBytes(0, 4, std::vector<uint8_t>(16, 1)), 0, "No memory to LoadSpritePlus"},
      {"HeightZero", SpriteFileBytes(4, 0, std::vector<uint8_t>(16, 1)), 0, "No memory to LoadSpritePlus"},
      {"PlaneTooBig", SpriteFileBytes(300, 255, std::vector<uint8_t>(300 * 255, 1)), 0,
       "No memory to LoadSpritePlus"},
      {"PlanesTooBig", SpriteFileBytes(100, 100, std::vector<uint8_t>(70000, 1)), 0, "No memory to LoadSpritePlus"},
      {"MoreThan255Planes", SpriteFileBytes(1, 1, std::vector<uint8_t>(300, 1)), 0, "No memory to LoadSpritePlus"},
      {"ExtraPastThePlaneCount", SpriteFileBytes(1, 1, std::vector<uint8_t>(60, 1)), 1, "No memory to LoadSpritePlus"},
      {"NumWidthZero", SpriteFileBytes(0, 4, {}), 2, "No memory to LoadSpriteNum"},
      {"NumTooBig", SpriteFileBytes(200, 200, {}), 2, "No memory to LoadSpriteNum"},
      {"NumHeightOf256", SpriteFileBytes(2, 256, {}), 2, "Sprite DY size too big"},
  };
  for (const auto& c : cases) {
    const std::string path = ::testing::TempDir() + "zelmora_refused_" + c.name + ".spr";
    WriteFile(path, c.file);
    // The statement runs in a child process, so the exit does not end the test run. A loader that
    // returned instead would fail the case, as would another exit code or message.
    EXPECT_EXIT(
        {
          StartGraphics(0x101);
          spritecheck::ReportAndCloseErrorWindow();
          Sprite s{};
          if (c.loader == 0) LoadSprite(s, path.c_str());
          if (c.loader == 1) LoadSpritePlus(200, s, path.c_str());
          if (c.loader == 2) LoadSpriteNum(3, s, path.c_str());
        },
        ::testing::ExitedWithCode(2), std::string("<<message ") + c.message + ">>")
        << c.name;
  }
}

// The file holds two whole planes of 4 bytes, so the count of zero is the only thing to refuse.
TEST(FileRefusals, LoadSpriteNumOfZeroPlanesIsRefused) {
  const std::string path = ::testing::TempDir() + "zelmora_num_zero.spr";
  WriteFile(path, SpriteFileBytes(2, 2, std::vector<uint8_t>(8, 1)));
  EXPECT_EXIT(
      {
        StartGraphics(0x101);
        spritecheck::ReportAndCloseErrorWindow();
        Sprite s{};
        LoadSpriteNum(0, s, path.c_str());
      },
      ::testing::ExitedWithCode(2), "<<message No memory to LoadSpriteNum>>");
}

}  // namespace
