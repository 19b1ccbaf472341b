// Where captures go and how they are named, and the PNG pictures written there.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zelmora/platform/frontend/capture_files.h"
#include "zelmora/platform/frontend/picture_file.h"

namespace {

namespace fs = std::filesystem;
using pc::frontend::NewCapturePath;

// Gives a path in the system's temporary directory after removing whatever an earlier run left
// there, a whole tree included. It creates nothing, so each test decides what stands at the path.
fs::path Fresh(const char* name) {
  const fs::path path = fs::temp_directory_path() / name;
  fs::remove_all(path);
  return path;
}

// Named by the program and the time, never over an earlier capture, in a folder made when missing.
TEST(CaptureFiles, NamesAreNewInTheFolderOfTheSetting) {
  // Both this folder and its parent are missing at this point, so the first call has to make two
  // levels.
  const fs::path folder = Fresh("zelmora-captures-names") / "deeper";
  setenv("ZELMORA_CAPTURES", folder.c_str(), 1);
  std::string error;
  std::vector<std::string> taken;
  for (int i = 0; i < 3; ++i) {
    const std::string path = NewCapturePath("-window", "png", error);
    ASSERT_FALSE(path.empty()) << error;
    // Puts a real file under the name, so the next call meets an earlier capture that it must not
    // reuse.
    std::ofstream(path) << "x";
    taken.push_back(path);
  }
  for (const std::string& path : taken) {
    EXPECT_EQ(fs::path(path).parent_path(), folder);
    // A search by rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(fs::path(path).filename().string().rfind("test_frontend-20", 0), 0u) << path;
    EXPECT_EQ(fs::path(path).extension(), ".png");
  }
  EXPECT_NE(taken[0], taken[1]);
  EXPECT_NE(taken[1], taken[2]);
  EXPECT_NE(taken[0].find("-window"), std::string::npos);
  // The environment belongs to the whole process, so a setting left behind would reach later tests
  // run in it.
  unsetenv("ZELMORA_CAPTURES");
  fs::remove_all(folder.parent_path());
}

TEST(CaptureFiles, AFolderThatCannotBeMadeIsSaidAndNothingIsNamed) {
  const fs::path file = Fresh("zelmora-captures-file");
  std::ofstream(file) << "a file, not a folder";
  // A plain file stands where a parent folder is needed, so making the folder fails even for a
  // user whom permissions would not stop.
  setenv("ZELMORA_CAPTURES", (file / "inside").c_str(), 1);
  std::string error;
  EXPECT_EQ(NewCapturePath("", "gif", error), "");
  EXPECT_NE(error.find("ZELMORA_CAPTURES"), std::string::npos) << error;
  unsetenv("ZELMORA_CAPTURES");
  fs::remove(file);
}

// What a failed capture leaves is removed only when it is a plain file.
TEST(CaptureFiles, OnlyAPlainFileIsRemovedAfterAFailure) {
  const fs::path folder = Fresh("zelmora-captures-keep");
  fs::create_directories(folder);
  pc::frontend::RemovePartial(folder.string());
  EXPECT_TRUE(fs::is_directory(folder));
  const fs::path link = folder / "link";
  std::ofstream(folder / "target") << "kept";
  // The link leads to a plain file, so a check that follows links would take the link itself for
  // one.
  fs::create_symlink(folder / "target", link);
  pc::frontend::RemovePartial(link.string());
  EXPECT_TRUE(fs::exists(folder / "target"));
  const fs::path plain = folder / "plain";
  std::ofstream(plain) << "gone";
  pc::frontend::RemovePartial(plain.string());
  EXPECT_FALSE(fs::exists(plain));
  fs::remove_all(folder);
}

// The 8-bit screen with its DAC as the palette: each index and each colour as given.
TEST(PictureFile, APalettedPngKeepsTheIndicesAndTheDacsColours) {
  const fs::path path = Fresh("zelmora-paletted.png");
  std::vector<uint8_t> pixels(7 * 3), dac(768);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37);
  for (std::size_t i = 0; i < dac.size(); ++i) dac[i] = static_cast<uint8_t>(i % 64);
  ASSERT_TRUE(pc::frontend::WritePalettedPng(path.string(), pixels.data(), 7, 3, dac.data()));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_NE(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u);
  EXPECT_EQ(image.colormap_entries, 256u);
  // Asking for a colour-mapped format makes the read return indices and palette apart instead of
  // finished colours. It must be set before the two size macros below, which compute from it.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  std::vector<uint8_t> indices(PNG_IMAGE_SIZE(image)), colours(PNG_IMAGE_COLORMAP_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, indices.data(), 0, colours.data()));
  EXPECT_EQ(indices, pixels);
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) {
      const int v = dac[3 * i + c];
      // Six bits widen to eight by repeating the top two at the bottom: 63 gives 252 | 3 = 255, 32
      // gives 128 | 2 = 130, and 0 stays 0.
      ASSERT_EQ(colours[3 * i + c], (v << 2) | (v >> 4)) << "entry " << i;
    }
  }
  // The PNG written above is a plain file, so nothing can be created below it and the writer has
  // to return false.
  EXPECT_FALSE(pc::frontend::WritePalettedPng((path / "below-a-file.png").string(), pixels.data(), 7, 3, dac.data()));
  fs::remove(path);
}

}  // namespace
