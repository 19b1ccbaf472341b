// Every file the library writes survives a full disk, a file size limit and a
// device that refuses bytes: the old file stays as it was, no new file is left
// behind, and the routine reports its failure.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/child.h"
#include "support/error_window.h"
#include "support/files.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// One of the library's writers: it saves something known to `path` and returns
// the routine's result; a failure shows `failure` in its error window.
struct Writer {
  const char* name;
  const char* failure;
  int16_t failed;     // the result of a failed save
  std::size_t bytes;  // the size of the file it writes
  int16_t (*save)(const char* path);
};

int16_t SaveTestSprite(const char* path) {
  Sprite s{};
  s.width = 20;
  s.height = 20;
  s.shownRows = 20;
  s.planes = 1;
  s.pixels = static_cast<uint8_t*>(platform::FarAlloc(400));
  for (int i = 0; i < 400; ++i) s.pixels[i] = static_cast<uint8_t>(i * 7 + 1);
  const int16_t result = SaveSprite(s, path);
  FreeSprite(s);
  return result;
}

int16_t SaveTestPalette(const char* path) {
  for (int i = 0; i < PaletteBytes; ++i) LibraryPalette[i] = static_cast<uint8_t>(i % 64);
  return SavePalette(path);
}

int16_t SaveTestScreen(const char* path) {
  std::memset(pc::VideoMemory(), 0x3C, 640 * 480);
  return SaveScreen(path);
}

int16_t SaveTestBitmap(const char* path) {
  std::memset(pc::VideoMemory(), 0x3C, 640 * 480);
  return SaveBitmap(250, 95, 20, 20, path);
}

// A 20 x 20 PCX picture of one-byte codes with its palette, the source of PcxToPix.
const std::string& SourcePcx() {
  static const std::string path = ::testing::TempDir() + "zelmora_writer_source_" + std::to_string(getpid()) + ".pcx";
  return path;
}

void WriteSourcePcx() {
  std::vector<uint8_t> file(128, 0);
  file[0] = 10, file[1] = 5, file[2] = 1, file[3] = 8, file[65] = 1;
  file[8] = 19, file[10] = 19, file[66] = 20;
  for (int i = 0; i < 400; ++i) file.push_back(static_cast<uint8_t>(i % 150));
  file.push_back(12);
  file.resize(file.size() + 768, 7);
  WriteFile(SourcePcx(), file);
}

// The filter table built for the current palette and saved to `path`.
int16_t SaveTestFilter(const char* path) {
  FilterFileName = path;
  FreeFilter();
  const uint8_t result = InitFilter();
  FreeFilter();
  return result == FilterBuilt ? 0 : result;
}

// A 20 x 20 rectangle of the virtual screen, partly outside it.
int16_t SaveTestVirtualBitmap(const char* path) {
  InitVirtualScreen(0, 0);
  VsClear(0x2B);
  const int16_t result = VsSaveBitmap(-5, 190, 20, 20, path);
  FreeVirtualScreen();
  return result;
}

void PrintTo(const Writer& writer, std::ostream* os) { *os << writer.name; }

const Writer kWriters[] = {
    {"SaveSprite", "Bitmap file not created...", -1, 404, SaveTestSprite},
    {"SavePalette", "Palette file not saved...", -1, 768, SaveTestPalette},
    {"SaveScreen", "Bitmap file not created...", -1, 307204, SaveTestScreen},
    {"SaveBitmap", "Bitmap file not saved...", -1, 404, SaveTestBitmap},
    {"PcxToPix", "PIX file not created...", -3, 404, [](const char* path) { return PcxToPix(SourcePcx().c_str(), path); }},
    {"InitFilter", "Filter file not saved...", FilterNotSaved, FilterFileBytes, SaveTestFilter},
    {"VsSaveBitmap", "Bitmap file not saved...", -1, 404, SaveTestVirtualBitmap},
};

class Writers : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "zelmora_writer_" + GetParam().name + "_" + std::to_string(getpid());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteSourcePcx();
  }
  void TearDown() override {
    fs::remove_all(dir_);
    fs::remove(SourcePcx());
  }

  // A key waiting for the error window, the save; then what a user would check:
  // the result, the window's text, the old file, stray files beside it.
  // `beside` is a path of the folder that the case made itself and is no stray.
  std::string SaveAndLook(const std::string& target, const std::vector<uint8_t>& old, const std::string& beside = "") {
    pc::PushKey(' ', 0x39);
    const int16_t result = GetParam().save(target.c_str());
    std::string look = "result " + std::to_string(result);
    if (result != 0) look += ", window \"" + testsupport::ErrorMessageOnScreen() + "\"";
    if (fs::is_regular_file(target)) look += ReadFile(target) == old ? ", old file intact" : ", old file changed";
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path() != target && entry.path() != beside && entry.path().filename() != "filler" &&
          entry.path().filename() != "old")
        look += ", stray " + entry.path().string();
    return look;
  }

  std::string Failed() const {
    return "result " + std::to_string(GetParam().failed) + ", window \"" + GetParam().failure + "\"";
  }

  std::string dir_;
};

// A private mount of a 16 KB tmpfs at `dir` for this child; false where the
// machine allows no mount namespace.
bool MountSmallDisk(const std::string& dir) {
  if (unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteFile("/proc/self/setgroups", {'d', 'e', 'n', 'y'});
    const std::string uidMap = "0 " + std::to_string(uid) + " 1", gidMap = "0 " + std::to_string(gid) + " 1";
    WriteFile("/proc/self/uid_map", {uidMap.begin(), uidMap.end()});
    WriteFile("/proc/self/gid_map", {gidMap.begin(), gidMap.end()});
  }
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=16k") == 0;
}

// Fills the disk holding `dir` to the last byte.
void FillDisk(const std::string& dir) {
  std::FILE* filler = std::fopen((dir + "/filler").c_str(), "wb");
  if (filler == nullptr) return;
  const std::vector<char> chunk(512, 'f');
  std::setvbuf(filler, nullptr, _IONBF, 0);
  while (std::fwrite(chunk.data(), 1, chunk.size(), filler) == chunk.size()) {
  }
  std::fputc('f', filler);
  std::fclose(filler);
}

const std::vector<uint8_t> kOld(100, 0x5A);

TEST_P(Writers, AFullDiskKeepsTheOldFileAndLeavesNoNewOne) {
  const std::string old = dir_ + "/old", fresh = dir_ + "/fresh";
  const std::string seen = testsupport::InChild([&] {
    if (!MountSmallDisk(dir_)) return std::string("no tmpfs");
    WriteFile(old, kOld);
    FillDisk(dir_);
    testsupport::StartGraphics(0x101);
    return SaveAndLook(old, kOld) + " | " + SaveAndLook(fresh, {});
  });
  if (seen == "no tmpfs") GTEST_SKIP() << "no mount namespace for a small tmpfs here";
  EXPECT_EQ(seen, Failed() + ", old file intact | " + Failed());
}

TEST_P(Writers, AFileSizeLimitIsAFailedSaveNotAKilledProgram) {
  const std::string old = dir_ + "/old";
  WriteFile(old, kOld);
  const std::string seen = testsupport::InChild([&] {
    const rlimit limit{150, 150};
    setrlimit(RLIMIT_FSIZE, &limit);
    testsupport::StartGraphics(0x101);
    return SaveAndLook(old, kOld);
  });
  EXPECT_EQ(seen, Failed() + ", old file intact");
}

// Nodes that are not files, each made in the test's own folder: a device that
// refuses bytes, one that swallows them, a FIFO and a link to a device. Each save
// fails and leaves the node as it was; a writer that put a file in the node's
// place would have replaced the machine's own device, had the test used it.
TEST_P(Writers, DevicesFifosAndLinksToThemAreFailedSavesAndStayAsTheyWere) {
  using testsupport::Device;
  enum class Kind { Full, Null, Fifo, LinkToFull };
  struct Case { const char* name; Kind kind; };
  std::string unmade;
  for (const Case& c : {Case{"full", Kind::Full}, Case{"null", Kind::Null}, Case{"fifo", Kind::Fifo},
                        Case{"link", Kind::LinkToFull}}) {
    const std::string node = dir_ + "/" + c.name, device = dir_ + "/device";
    bool made = false;
    switch (c.kind) {
      case Kind::Full: made = testsupport::MakeDeviceNode(node, Device::Full); break;
      case Kind::Null: made = testsupport::MakeDeviceNode(node, Device::Null); break;
      case Kind::Fifo: made = mkfifo(node.c_str(), 0600) == 0; break;
      case Kind::LinkToFull:
        made = testsupport::MakeDeviceNode(device, Device::Full);
        if (made) fs::create_symlink(device, node);
        break;
    }
    if (!made) {
      unmade += std::string(" ") + c.name;
      continue;
    }
    const std::string seen = testsupport::InChild([&] {
      alarm(20);  // a writer that opened the FIFO would wait for a reader for ever
      testsupport::StartGraphics(0x101);
      return SaveAndLook(node, {}, c.kind == Kind::LinkToFull ? device : "");
    });
    EXPECT_EQ(seen, Failed()) << c.name;
    switch (c.kind) {
      case Kind::Full: EXPECT_TRUE(testsupport::IsDeviceNode(node, Device::Full)) << c.name; break;
      case Kind::Null: EXPECT_TRUE(testsupport::IsDeviceNode(node, Device::Null)) << c.name; break;
      case Kind::Fifo: EXPECT_TRUE(testsupport::IsFifo(node)) << c.name; break;
      case Kind::LinkToFull:
        EXPECT_TRUE(fs::is_symlink(node)) << c.name;
        EXPECT_EQ(fs::read_symlink(node), device) << c.name;
        EXPECT_TRUE(testsupport::IsDeviceNode(device, Device::Full)) << c.name;
        break;
    }
    fs::remove(node);
    fs::remove(device);
  }
  if (!unmade.empty()) GTEST_SKIP() << "no device nodes can be made here (mknod needs root); left out:" << unmade;
}

TEST_P(Writers, ADirectoryIsNotReplaced) {
  const std::string target = dir_ + "/sub";
  fs::create_directories(target);
  const std::string seen = testsupport::InChild([&] {
    testsupport::StartGraphics(0x101);
    return SaveAndLook(target, {});
  });
  EXPECT_EQ(seen, Failed());
  EXPECT_TRUE(fs::is_directory(target));
}

// A good save replaces the file whole, keeps its permissions, and writes through
// a symbolic link rather than over it.
TEST_P(Writers, AGoodSaveReplacesTheFileAndKeepsItsPermissionsAndLinks) {
  const std::string real = dir_ + "/real", link = dir_ + "/link";
  WriteFile(real, std::vector<uint8_t>(5000, 1));
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, link);
  testsupport::StartGraphics(0x101);
  ASSERT_EQ(GetParam().save(link.c_str()), 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(real).size(), GetParam().bytes);
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The file named itself, not through the link, keeps them too.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  ASSERT_EQ(GetParam().save(real.c_str()), 0);
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 2u);
}

// A new file gets what fopen would give it: 0666 less the umask.
TEST_P(Writers, ANewFileTakesTheUmask) {
  const std::string target = dir_ + "/new";
  const std::string seen = testsupport::InChild([&] {
    umask(027);
    testsupport::StartGraphics(0x101);
    if (GetParam().save(target.c_str()) != 0) return std::string("not saved");
    struct stat info {};
    if (stat(target.c_str(), &info) != 0) return std::string("no file");
    char mode[8];
    std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(info.st_mode & 07777));
    return std::string(mode);
  });
  EXPECT_EQ(seen, "640");
}

// Names of 249 to 255 bytes are legal: the new file beside them must not need a longer one.
TEST_P(Writers, ANameOfUpTo255BytesIsWritten) {
  testsupport::StartGraphics(0x101);
  for (std::size_t length : {249u, 250u, 255u}) {
    const std::string target = dir_ + "/" + std::string(length, 'n');
    pc::PushKey(' ', 0x39);  // for the error window of a failed save
    ASSERT_EQ(GetParam().save(target.c_str()), 0) << length;
    EXPECT_EQ(ReadFile(target).size(), GetParam().bytes) << length;
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 1u) << length;
    fs::remove(target);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, Writers, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
