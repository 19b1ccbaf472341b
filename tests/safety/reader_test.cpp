// Every reader of outside files takes regular files only: a directory, a device
// or a FIFO is "not found", promptly, and the destination is left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/error_window.h"
#include "support/files.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

namespace fs = std::filesystem;

// Runs each file reader on paths it has to refuse and checks that the refusal is visible and
// changes nothing. A table row wraps each routine as a function from path to result, and the
// fixture gives each case its own folder and a started graphics mode. The sprite loaders share the
// global `loaded`, so it is reset before each path. A reader with a message needs a key queued
// before the call, because its error window takes one.
struct Reader {
  const char* name;
  const char* notFound;  // its window's message; null where the routine shows none
  int16_t failed;        // its result
  int16_t (*load)(const char* path);
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const Reader& reader, std::ostream* os) { *os << reader.name; }

Sprite loaded{};

const ViewRect kView{0, 0, 100, 100};

// Lambdas without captures convert to the plain function pointer, so they can reach only globals
// such as `loaded` and `kView`. Failure values differ by routine: BitmapPlanes reports 0, LoadPcx
// -2.
const Reader kReaders[] = {
    {"LoadSprite", "Bitmap file not found...", -1, [](const char* path) { return LoadSprite(loaded, path); }},
    {"LoadSpriteNum", "Bitmap file not found...", -1, [](const char* path) { return LoadSpriteNum(2, loaded, path); }},
    {"LoadFont", "Font file Not found...", -1, [](const char* path) { return LoadFont(path); }},
    {"LoadPalette", "Palette file not found...", -1, [](const char* path) { return LoadPalette(path); }},
    {"LoadScreen", "Bitmap file not found...", -1, [](const char* path) { return LoadScreen(path); }},
    {"LoadBitmap", "Bitmap file not found...", -1, [](const char* path) { return LoadBitmap(10, 10, path); }},
    {"BitmapPlanes", "Bitmap file not found...", 0, [](const char* path) { return int16_t(BitmapPlanes(path)); }},
    {"LoadPixView", "Bitmap file not found...", -1, [](const char* path) { return LoadPixView(0, 0, 0, kView, path); }},
    {"PcxToPix", "PCX file not found...", -1, [](const char* path) { return PcxToPix(path, "unused.pix"); }},
    {"LoadPcx", nullptr, -2, [](const char* path) { return LoadPcx(path); }},
    {"ReadPcxHeader", nullptr, PcxNotOpened, [](const char* path) { return ReadPcxHeader(path); }},
    {"VsLoadBitmap", "Bitmap file not found...", -1, [](const char* path) { return VsLoadBitmap(0, 0, path); }},
};

class Readers : public ::testing::TestWithParam<Reader> {
 protected:
  void SetUp() override {
    // The reader's name and the process id keep cases that run in parallel out of each other's
    // folders.
    dir_ = ::testing::TempDir() + "zelmora_reader_" + GetParam().name + "_" + std::to_string(getpid());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    testsupport::StartGraphics(0x101);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

// The devices are nodes of the test's own folder, never the system's.
TEST_P(Readers, PathsThatAreNotRegularFilesAreNotFound) {
  using testsupport::Device;
  const std::string fifo = dir_ + "/fifo", null = dir_ + "/null", zero = dir_ + "/zero", link = dir_ + "/link";
  // Nothing opens the FIFO for writing, so a reader that did a plain blocking open would hang
  // here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::string> paths = {dir_, fifo};
  const bool devices = testsupport::MakeDeviceNode(null, Device::Null) && testsupport::MakeDeviceNode(zero, Device::Zero);
  if (devices) {
    fs::create_symlink(zero, link);
    paths.insert(paths.end(), {null, zero, link});
  }
  // The font and palette loaders have no destination argument, so these globals stand in for
  // theirs.
  const uint8_t fontWidth = FontWidth, paletteFirst = LibraryPalette[0];
  for (const std::string& path : paths) {
    loaded = Sprite{};
    // A marker value: a reader that clears or fills the sprite before refusing the path would lose
    // the 77.
    loaded.width = 77;
    if (GetParam().notFound != nullptr) pc::PushKey(' ', 0x39);
    EXPECT_EQ(GetParam().load(path.c_str()), GetParam().failed) << path;
    if (GetParam().notFound != nullptr) {
      EXPECT_EQ(testsupport::ErrorMessageOnScreen(), GetParam().notFound) << path;
    }
    // A key left over means the error window never took it, and it would spill into the next
    // path's check.
    EXPECT_EQ(pc::KeysWaiting(), 0) << path;
    EXPECT_EQ(loaded.width, 77) << path;
    EXPECT_EQ(FontWidth, fontWidth) << path;
    EXPECT_EQ(LibraryPalette[0], paletteFirst) << path;
  }
  EXPECT_TRUE(fs::is_directory(dir_));
  EXPECT_TRUE(testsupport::IsFifo(fifo));
  // Skipping only after the loop keeps the directory and FIFO checks in force without devices; the
  // macro returns, so the node checks below need no condition.
  if (!devices) GTEST_SKIP() << "no device nodes can be made here (mknod needs root); the devices were left out";
  EXPECT_TRUE(testsupport::IsDeviceNode(null, Device::Null));
  EXPECT_TRUE(testsupport::IsDeviceNode(zero, Device::Zero));
  EXPECT_EQ(fs::read_symlink(link), zero);
}

// The window keeps the library's own text; the headless log line names the file that failed.
TEST_P(Readers, TheLogLineOfAMissingFileNamesIt) {
  const std::string missing = dir_ + "/missing.file";
  const char* message = GetParam().notFound;
  if (message != nullptr) pc::PushKey(' ', 0x39);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(GetParam().load(missing.c_str()), GetParam().failed);
  // A reader without a message must log nothing. For LoadFont the line is "ERROR: Font file Not
  // found... (file <dir_>/missing.file)" and a newline.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            message == nullptr ? std::string() : std::string("ERROR: ") + message + " (file " + missing + ")\n");
  if (message != nullptr) {
    EXPECT_EQ(testsupport::ErrorMessageOnScreen(), message);
  }
}

// The names become part of the test names, so each must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryReader, Readers, ::testing::ValuesIn(kReaders),
                         [](const ::testing::TestParamInfo<Reader>& info) { return std::string(info.param.name); });

}  // namespace
