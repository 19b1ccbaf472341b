// The window's own keys under Xvfb: the screen picture (the 8-bit screen with
// the DAC as its palette), the picture of what the window shows, a GIF
// recording, full screen, and a run recorded in the window replayed headless.
// Each is compared with the headless run of the same program and keys.
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "screen_pictures.h"
#include "support/gif_frames.h"

namespace {

using sdlcheck::Child;
using sdlcheck::Picture;
using sdlcheck::ReadPng;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(15);

// A PNG as stored: its palette and index bytes when it has a palette.
struct PalettedPng {
  int width = 0, height = 0;
  std::vector<uint8_t> indices;
  std::vector<png_color> palette;
};

std::optional<PalettedPng> ReadPalettedPng(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::optional<PalettedPng> result;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8 &&
        png_get_PLTE(png, info, &colours, &count) != 0) {
      PalettedPng picture;
      picture.width = static_cast<int>(png_get_image_width(png, info));
      picture.height = static_cast<int>(png_get_image_height(png, info));
      picture.palette.assign(colours, colours + count);
      picture.indices.resize(static_cast<std::size_t>(picture.width) * picture.height);
      for (int y = 0; y < picture.height; ++y) {
        png_read_row(png, picture.indices.data() + static_cast<std::size_t>(y) * picture.width, nullptr);
      }
      result = std::move(picture);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return result;
}

// `small` enlarged `scale` times, at (x0, y0) of `big`, with black around it.
bool ShowsEnlarged(const Picture& big, const Picture& small, int scale, int x0, int y0) {
  for (int y = 0; y < big.height; ++y) {
    for (int x = 0; x < big.width; ++x) {
      const int sx = (x - x0) / scale, sy = (y - y0) / scale;
      const bool inside = x >= x0 && y >= y0 && sx < small.width && sy < small.height;
      static const uint8_t kBlack[3] = {0, 0, 0};
      if (std::memcmp(big.At(x, y), inside ? small.At(sx, sy) : kBlack, 3) != 0) return false;
    }
  }
  return true;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sdlcheck::OnPath("Xvfb") || !sdlcheck::OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    dir_ = fs::temp_directory_path() / ("zelmora-capture-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "captures");
    display_ = sdlcheck::StartXvfb(xvfb_, {}, dir_ / "xvfb.log");
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    Xdotool("mousemove 1270 1000");  // out of every window's way
  }

  void TearDown() override {
    window_.reset();
    xvfb_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string Xdotool(const std::string& args) {
    return sdlcheck::Output("DISPLAY=" + display_ + " xdotool " + args + " 2>/dev/null");
  }

  std::string Log() const { return ReadText(dir_ / "window.log"); }

  void StartWindow(const std::vector<std::string>& program, const std::vector<std::string>& env) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> all{"DISPLAY=" + display_, "ZELMORA_FRONTEND=sdl", "SDL_AUDIODRIVER=dummy",
                                 "ZELMORA_CAPTURES=" + (dir_ / "captures").string(),
                                 "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":detect_leaks=0"};
    all.insert(all.end(), env.begin(), env.end());
    window_.emplace(program, all, dir_ / "window.log");
  }

  // The id of the program's window once it carries `title`.
  std::string WaitForTitle(const std::string& title) {
    const auto end = Clock::now() + kPatience;
    while (Clock::now() < end && window_->Running()) {
      std::istringstream ids(Xdotool("search --name '^" + title + "$'"));
      std::string id;
      if (ids >> id) return id;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }

  // The `n`th line of the log that starts with `what: `, once it is there.
  std::string WaitForAnnounced(const std::string& what, int n = 1) {
    const auto end = Clock::now() + kPatience;
    while (Clock::now() < end) {
      std::istringstream lines(Log());
      int seen = 0;
      for (std::string line; std::getline(lines, line);) {
        if (line.rfind(what + ": ", 0) == 0 && ++seen == n) return line.substr(what.size() + 2);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }

  bool WaitForSize(const std::string& id, int width, int height) {
    const std::string wanted = "WIDTH=" + std::to_string(width) + "\nHEIGHT=" + std::to_string(height) + "\n";
    const auto end = Clock::now() + kPatience;
    while (Clock::now() < end) {
      if (Xdotool("getwindowgeometry --shell " + id).find(wanted) != std::string::npos) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // `keys` given to the window, each after the program had time to take the one before.
  void Keys(const std::string& id, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      Xdotool("windowfocus --sync " + id);
      Xdotool("key " + key);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
  }

  // The snapshots of a headless run, one per key taken (the end's left out).
  std::vector<fs::path> HeadlessSnapshots(const std::vector<std::string>& program, const std::string& keys) {
    const fs::path shots = dir_ / "headless";
    fs::create_directories(shots);
    Child run(program, {"ZELMORA_FRONTEND=headless", "ZELMORA_KEYS=" + keys, "ZELMORA_SNAPSHOTS=" + shots.string()},
              dir_ / "headless.log");
    EXPECT_EQ(run.Wait(std::chrono::seconds(60)), 0) << ReadText(dir_ / "headless.log");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(shots)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (!files.empty()) files.pop_back();
    return files;
  }

  fs::path dir_;
  std::string display_;
  std::optional<Child> xvfb_;
  std::optional<Child> window_;
};

const std::vector<std::string> kGridProgram{ZELMORA_WINDOW_PROGRAM, "13"};

// Mode 0x13 with square pixels at scale 2: the screen picture is the headless
// screen in its own pixels and palette, the window's picture the same twice as
// large, and the GIF holds the three screens shown while it ran, with the
// palette turned twice; the record of the run holds only the program's keys.
TEST_F(CaptureTest, PicturesAndAGifFromTheWindowAreTheHeadlessScreens) {
  const std::vector<fs::path> shots = HeadlessSnapshots(kGridProgram, "Enter p p Esc");
  ASSERT_EQ(shots.size(), 4u);
  std::vector<Picture> screens;
  for (int i = 1; i < 4; ++i) {
    auto screen = ReadPng(shots[i]);
    ASSERT_TRUE(screen.has_value()) << shots[i];
    screens.push_back(*screen);
  }
  const fs::path record = dir_ / "run.keys";
  StartWindow(kGridProgram, {"ZELMORA_SCALE=2", "ZELMORA_ASPECT=square", "ZELMORA_RECORD=" + record.string()});
  const std::string text = WaitForTitle("ZELMORA 80x25");
  ASSERT_FALSE(text.empty()) << Log();
  // The window has its title before the start-up report is all printed: on a busy
  // machine the first picture can come early, so take it until it shows the whole
  // report, where the program waits for its key.
  const std::vector<uint8_t> wholeReport = sdlcheck::TextPictures(shots[0]).front().rgb;
  std::string textPicture;
  int textPictures = 0;
  for (int attempt = 0; attempt < 20; ++attempt) {
    Keys(text, {"ctrl+F5"});
    textPicture = WaitForAnnounced("picture", ++textPictures);
    ASSERT_FALSE(textPicture.empty()) << Log();
    const auto shown = ReadPng(textPicture);
    if (shown.has_value() && shown->rgb == wholeReport) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  Keys(text, {"Return"});
  const std::string id = WaitForTitle("ZELMORA 320x200");
  ASSERT_FALSE(id.empty()) << Log();
  Keys(id, {"ctrl+F5", "alt+F5", "ctrl+F6", "p", "p", "ctrl+F6"});
  const std::string picture = WaitForAnnounced("picture", textPictures + 1);
  const std::string seen = WaitForAnnounced("window picture");
  const std::string gif = WaitForAnnounced("recording");
  const std::string recorded = WaitForAnnounced("recorded");
  ASSERT_FALSE(textPicture.empty() || picture.empty() || seen.empty() || gif.empty() || recorded.empty()) << Log();
  Keys(id, {"Escape"});
  EXPECT_EQ(window_->Wait(kPatience), 0) << Log();

  // Named by the program and the time, in ZELMORA_CAPTURES.
  for (const std::string& path : {textPicture, picture, seen, gif}) {
    EXPECT_EQ(fs::path(path).parent_path(), dir_ / "captures") << path;
    EXPECT_EQ(fs::path(path).filename().string().rfind("sdl_window_program-20", 0), 0u) << path;
  }
  // In text mode, the text screen as the window draws it at scale 1, the cursor off.
  const auto textShown = ReadPng(textPicture);
  ASSERT_TRUE(textShown.has_value()) << textPicture;
  EXPECT_TRUE(textShown->rgb == wholeReport);
  const auto png = ReadPalettedPng(picture);
  ASSERT_TRUE(png.has_value()) << picture << " is not an 8-bit paletted PNG";
  ASSERT_EQ(png->width, 320);
  ASSERT_EQ(png->height, 200);
  ASSERT_EQ(png->palette.size(), 256u);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const png_color& c = png->palette[png->indices[y * 320 + x]];
      const uint8_t rgb[3] = {c.red, c.green, c.blue};
      ASSERT_EQ(std::memcmp(rgb, screens[0].At(x, y), 3), 0) << "pixel " << x << "," << y;
    }
  }
  // The program's grid: colour i in cell i, stored as index i.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(png->indices[(i / 16 * 10 + 5) * 320 + i % 16 * 20 + 10], i) << "cell " << i;

  const auto window = ReadPng(seen);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->width, 640);
  EXPECT_EQ(window->height, 400);
  EXPECT_TRUE(ShowsEnlarged(*window, screens[0], 2, 0, 0));

  const auto movie = testsupport::ReadGif(gif);
  ASSERT_TRUE(movie.has_value()) << gif;
  ASSERT_EQ(movie->frames.size(), 3u) << recorded;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(movie->frames[i].rgb == screens[i].rgb) << "frame " << i;
    // Each screen stood for a key's 300 ms, give or take the desktop's delays.
    EXPECT_GE(movie->frames[i].delay, 15) << "frame " << i;
    EXPECT_LE(movie->frames[i].delay, 200) << "frame " << i;
  }

  std::string tokens;
  std::istringstream words(ReadText(record));
  for (std::string word; words >> word;) {
    if (word.rfind("at:", 0) != 0) tokens += (tokens.empty() ? "" : " ") + word;
  }
  EXPECT_EQ(tokens, "Enter p p Esc");
}

// Alt+Enter: the whole screen, the picture at the largest integer scale with
// black bars; Alt+Enter again: the window as it was. Full screen is the window
// manager's to grant, so a small one runs on the X server.
TEST_F(CaptureTest, FullScreenKeepsTheIntegerScale) {
  if (!sdlcheck::OnPath("evilwm")) GTEST_SKIP() << "evilwm is not installed";
  Child manager({"evilwm", "-fn", "fixed"}, {"DISPLAY=" + display_}, dir_ / "evilwm.log");
  const std::vector<fs::path> shots = HeadlessSnapshots(kGridProgram, "Enter Esc");
  ASSERT_EQ(shots.size(), 2u);
  const auto screen = ReadPng(shots[1]);
  ASSERT_TRUE(screen.has_value());
  StartWindow(kGridProgram, {"ZELMORA_SCALE=2", "ZELMORA_ASPECT=square"});
  const std::string text = WaitForTitle("ZELMORA 80x25");
  ASSERT_FALSE(text.empty()) << Log();
  Keys(text, {"Return"});
  const std::string id = WaitForTitle("ZELMORA 320x200");
  ASSERT_FALSE(id.empty()) << Log();
  // Each picture once the window manager has given the window its new size.
  Keys(id, {"alt+Return"});
  ASSERT_TRUE(WaitForSize(id, 1280, 1024));
  Keys(id, {"alt+F5", "alt+Return"});
  ASSERT_TRUE(WaitForSize(id, 640, 400));
  Keys(id, {"alt+F5"});
  const std::string full = WaitForAnnounced("window picture", 1);
  const std::string back = WaitForAnnounced("window picture", 2);
  ASSERT_FALSE(full.empty() || back.empty()) << Log();
  // A recording still running when the program returns from main is finished.
  Keys(id, {"ctrl+F6", "Escape"});
  EXPECT_EQ(window_->Wait(kPatience), 0) << Log();
  const std::string recorded = WaitForAnnounced("recorded");
  ASSERT_FALSE(recorded.empty()) << Log();
  const auto movie = testsupport::ReadGif(recorded.substr(0, recorded.find(" (")));
  ASSERT_TRUE(movie.has_value()) << recorded;
  ASSERT_FALSE(movie->frames.empty());
  EXPECT_TRUE(movie->frames[0].rgb == screen->rgb);
  const auto whole = ReadPng(full);
  ASSERT_TRUE(whole.has_value());
  ASSERT_EQ(whole->width, 1280);
  ASSERT_EQ(whole->height, 1024);
  EXPECT_TRUE(ShowsEnlarged(*whole, *screen, 4, 0, 112)) << "320x200 at scale 4 between bars of 112 rows";
  const auto window = ReadPng(back);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->width, 640);
  EXPECT_EQ(window->height, 400);
  EXPECT_TRUE(ShowsEnlarged(*window, *screen, 2, 0, 0));
}

// The replay program's picture counts its key checks between events, so only a
// replay that hands each event to the same check draws the same screen.
TEST_F(CaptureTest, ARunRecordedInTheWindowReplaysHeadlessPixelForPixel) {
  const fs::path record = dir_ / "run.keys";
  const fs::path windowScreen = dir_ / "window.screen", replayScreen = dir_ / "replay.screen";
  StartWindow({ZELMORA_REPLAY_PROGRAM, windowScreen.string()},
              {"ZELMORA_SCALE=2", "ZELMORA_RECORD=" + record.string()});
  const std::string id = WaitForTitle("ZELMORA 320x200");
  ASSERT_FALSE(id.empty()) << Log();
  Keys(id, {"a", "b"});
  Xdotool("mousemove --window " + id + " 200 150");
  Xdotool("mousemove_relative --sync 30 20");
  Xdotool("mousedown 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Xdotool("mousemove_relative --sync 40 -10");
  Xdotool("mouseup 1");
  Keys(id, {"shift+c", "ctrl+a", "Escape"});
  ASSERT_EQ(window_->Wait(kPatience), 0) << Log();
  const std::string recorded = ReadText(record);
  ASSERT_NE(recorded.find(" press:"), std::string::npos) << recorded;

  Child replay({ZELMORA_REPLAY_PROGRAM, replayScreen.string()},
               {"ZELMORA_FRONTEND=headless", "ZELMORA_KEYS=@" + record.string()}, dir_ / "replay.log");
  ASSERT_EQ(replay.Wait(std::chrono::seconds(60)), 0) << ReadText(dir_ / "replay.log");
  const std::string shown = ReadText(windowScreen), replayed = ReadText(replayScreen);
  ASSERT_EQ(shown.size(), 64000u + 768u);
  ASSERT_EQ(replayed.size(), shown.size());
  std::size_t first = 0;
  while (first < shown.size() && shown[first] == replayed[first]) ++first;
  EXPECT_EQ(first, shown.size()) << "first difference at byte " << first << "\n" << recorded;

  // The same events handed over as a plain script draw another picture.
  std::string plain;
  std::istringstream words(recorded);
  for (std::string word; words >> word;) {
    if (word.rfind("at:", 0) != 0) plain += word + " ";
  }
  const fs::path plainScreen = dir_ / "plain.screen";
  Child untimed({ZELMORA_REPLAY_PROGRAM, plainScreen.string()}, {"ZELMORA_FRONTEND=headless", "ZELMORA_KEYS=" + plain},
                dir_ / "plain.log");
  ASSERT_EQ(untimed.Wait(std::chrono::seconds(60)), 0) << ReadText(dir_ / "plain.log");
  EXPECT_NE(ReadText(plainScreen), shown);
}

}  // namespace
