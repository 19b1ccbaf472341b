// End to end in a real window: the test program runs under Xvfb with the SDL
// front end, gets its keys from xdotool, and the window's pixels are compared
// with the headless front end's snapshots of the same moments, scaled as the
// window shows them.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "screen_pictures.h"
#include "window_close.h"

namespace {

using sdlcheck::Child;
using sdlcheck::Framebuffer;
using sdlcheck::Output;
using sdlcheck::Picture;
using sdlcheck::ReadPng;
using sdlcheck::TextPictures;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(15);

struct Geometry {
  int x, y, width, height;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sdlcheck::OnPath("Xvfb") || !sdlcheck::OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    dir_ = fs::temp_directory_path() / ("zelmora-window-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "fb");
    display_ = sdlcheck::StartXvfb(xvfb_, {"-fbdir", (dir_ / "fb").string()}, dir_ / "xvfb.log");
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    framebuffer_.emplace(dir_ / "fb" / "Xvfb_screen0");
    // The server draws its pointer into the screen: keep it in a corner no window reaches.
    Xdotool("mousemove 1270 1000");
  }

  void TearDown() override {
    window_.reset();
    xvfb_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  fs::path WindowLog() const { return dir_ / "window.log"; }
  std::string WindowOutput() const {
    std::ifstream in(WindowLog());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::string Xdotool(const std::string& args) { return Output("DISPLAY=" + display_ + " xdotool " + args + " 2>/dev/null"); }

  // The test program in `mode` (hex).
  static std::vector<std::string> Program(const std::string& mode) { return {ZELMORA_WINDOW_PROGRAM, mode}; }

  // `program` in the headless front end: its snapshots, one per key taken (the
  // run's last picture, the screen at the program's end, is left out).
  std::vector<fs::path> HeadlessSnapshots(const std::vector<std::string>& program, const std::string& keys) {
    const fs::path shots = dir_ / ("headless-" + std::to_string(++headlessRuns_));
    fs::create_directories(shots);
    Child run(program,
              {"ZELMORA_FRONTEND=headless", "ZELMORA_KEYS=" + keys, "ZELMORA_SNAPSHOTS=" + shots.string()},
              shots.string() + ".log", cwd_);
    EXPECT_EQ(run.Wait(std::chrono::seconds(60)), 0) << "headless run of " << program.back();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(shots)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (!files.empty()) files.pop_back();
    return files;
  }

  void StartWindow(const std::vector<std::string>& program, const std::vector<std::string>& env) {
    // The desktop's libraries (D-Bus, the GL driver) keep blocks past exit; the
    // library's own leaks are the headless run's to find.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> all{"DISPLAY=" + display_, "ZELMORA_FRONTEND=sdl", "SDL_AUDIODRIVER=dummy",
                                 "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":detect_leaks=0"};
    all.insert(all.end(), env.begin(), env.end());
    window_.emplace(program, all, WindowLog(), cwd_);
  }

  // The program's window once it carries `title`.
  std::optional<std::pair<std::string, Geometry>> FindWindow(const std::string& title) {
    const auto end = Clock::now() + kPatience;
    while (Clock::now() < end && window_->Running()) {
      std::istringstream ids(Xdotool("search --name '^" + title + "$'"));
      std::string id;
      if (ids >> id) {
        std::istringstream shell(Xdotool("getwindowgeometry --shell " + id));
        Geometry g{-1, -1, 0, 0};
        for (std::string line; std::getline(shell, line);) {
          const auto eq = line.find('=');
          if (eq == std::string::npos) continue;
          const std::string key = line.substr(0, eq);
          const int value = std::atoi(line.c_str() + eq + 1);
          if (key == "X") g.x = value;
          if (key == "Y") g.y = value;
          if (key == "WIDTH") g.width = value;
          if (key == "HEIGHT") g.height = value;
        }
        if (g.width > 0) return std::make_pair(id, g);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }

  void SendKey(const std::string& id, const std::string& key) {
    Xdotool("windowfocus " + id);
    Xdotool("key --delay 30 " + key);
  }

  // Waits until the window shows one of `choices` (all of one size) enlarged
  // `scale` times, `shownHeight` rows high at scale 1; on a timeout, reports how
  // far it was off.
  ::testing::AssertionResult ShowsPicture(const std::string& title, const std::vector<Picture>& choices, int scale,
                                          int shownHeight) {
    const Picture& expected = choices.front();
    std::string last = "no window titled " + title;
    const auto end = Clock::now() + kPatience;
    while (Clock::now() < end) {
      if (auto found = FindWindow(title)) {
        const Geometry g = found->second;
        const int width = expected.width * scale;
        const int height = shownHeight * scale;
        const int x0 = g.x + (g.width - width) / 2;
        const int y0 = g.y + (g.height - height) / 2;
        if (auto shown = framebuffer_->Grab(x0, y0, width, height)) {
          int wrong = INT32_MAX;
          for (const Picture& choice : choices) wrong = std::min(wrong, WrongPixels(*shown, choice, scale, shownHeight * scale));
          if (wrong == 0) return ::testing::AssertionSuccess();
          last = std::to_string(wrong) + " of " + std::to_string(width * height) + " pixels differ";
        } else {
          last = "window " + std::to_string(g.width) + "x" + std::to_string(g.height) + " not readable";
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return ::testing::AssertionFailure() << title << ": " << last;
  }

  // Pixels of `shown` that match no source pixel they may come from: exactly
  // x / scale across; down, the row nearest-sampling gives, or its neighbour
  // when the stretch is not a whole number.
  static int WrongPixels(const Picture& shown, const Picture& expected, int scale, int height) {
    int wrong = 0;
    const bool whole = height % expected.height == 0;
    for (int y = 0; y < height; ++y) {
      const int row = static_cast<int>((y + 0.5) * expected.height / height);
      for (int x = 0; x < shown.width; ++x) {
        const uint8_t* got = shown.At(x, y);
        auto same = [&](int r) {
          return r >= 0 && r < expected.height && std::memcmp(got, expected.At(x / scale, r), 3) == 0;
        };
        if (!same(row) && (whole || (!same(row - 1) && !same(row + 1)))) ++wrong;
      }
    }
    return wrong;
  }

  // Runs `mode` headless and in the window with the same keys and compares every
  // snapshot, graphics or text, with the window at the moment the key is sent.
  void CompareRun(const std::string& mode, const std::vector<std::string>& keys, const std::vector<std::string>& env,
                  int scale, int shownHeight) {
    std::string script;
    for (const std::string& key : keys) script += (script.empty() ? "" : " ") + HeadlessName(key);
    const std::vector<fs::path> snapshots = HeadlessSnapshots(Program(mode), script);
    ASSERT_EQ(snapshots.size(), keys.size());
    StartWindow(Program(mode), env);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const bool graphics = snapshots[i].extension() == ".png";
      std::string title = "ZELMORA 80x25";
      std::vector<Picture> choices;
      if (graphics) {
        const auto picture = ReadPng(snapshots[i]);
        ASSERT_TRUE(picture.has_value()) << snapshots[i];
        title = "ZELMORA " + std::to_string(picture->width) + "x" + std::to_string(picture->height);
        choices.push_back(*picture);
      } else {
        choices = TextPictures(snapshots[i]);
      }
      // The text screen keeps its square pixels at the scale the window was opened with.
      const int height = graphics ? shownHeight : choices.front().height;
      ASSERT_TRUE(ShowsPicture(title, choices, scale, height)) << "before key " << i + 1 << " " << keys[i];
      const auto found = FindWindow(title);
      ASSERT_TRUE(found.has_value()) << "no window for key " << i + 1;
      SendKey(found->first, keys[i]);
    }
    EXPECT_EQ(window_->Wait(kPatience), 0) << "the program did not end after Esc\n" << WindowOutput();
  }

  // The test program's first graphics screen in mode 0x101 as the headless run
  // shows it, once the window at scale 1 shows it too; the window's id and place.
  std::optional<Picture> StartInMode101(std::string& id, Geometry& geometry) {
    const std::vector<fs::path> snapshots = HeadlessSnapshots(Program("101"), "Enter Esc");
    if (snapshots.size() != 2) return std::nullopt;
    auto screen = ReadPng(snapshots[1]);
    if (!screen) return std::nullopt;
    StartWindow(Program("101"), {"ZELMORA_SCALE=1"});
    const auto text = FindWindow("ZELMORA 80x25");
    if (!text) return std::nullopt;
    SendKey(text->first, "Return");
    if (!ShowsPicture("ZELMORA 640x480", {*screen}, 1, 480)) return std::nullopt;
    const auto found = FindWindow("ZELMORA 640x480");
    if (!found) return std::nullopt;
    id = found->first;
    geometry = found->second;
    return screen;
  }

  static std::string HeadlessName(const std::string& xkey) {
    if (xkey == "Return") return "Enter";
    if (xkey == "Escape") return "Esc";
    return xkey;
  }

  fs::path dir_;
  fs::path cwd_;  // where the programs run; empty: the test's own folder
  int headlessRuns_ = 0;
  std::string display_;
  std::optional<Child> xvfb_;
  std::optional<Child> window_;
  std::optional<Framebuffer> framebuffer_;
};

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramWithCodeZeroAfterItsConsoleText) {
  StartWindow(Program("101"), {});
  const auto found = FindWindow("ZELMORA 80x25");  // the start-up report waits for a key
  ASSERT_TRUE(found.has_value()) << WindowOutput();
  ASSERT_TRUE(AskWindowToClose(display_, std::stoul(found->first)));
  EXPECT_EQ(window_->Wait(kPatience), 0);
  EXPECT_NE(WindowOutput().find("ZELMORA LIBRARY v.132 PROFESSIONAL, 16BIT MODEL"), std::string::npos)
      << WindowOutput();
}

TEST_F(WindowTest, PointerMotionAndButtonsReachTheMouseDriverAndThePointerIsHidden) {
  std::string id;
  Geometry g{};
  const auto screen = StartInMode101(id, g);
  ASSERT_TRUE(screen.has_value()) << WindowOutput();
  // The program's colours 10 and 12 from its grid of 40x27 cells.
  const uint8_t* green = screen->At(10 * 40 + 20, 13);
  const uint8_t* red = screen->At(12 * 40 + 20, 13);

  // Entering the window moves nothing; then 40 pixels right and 20 down take the
  // driver from its reset position (320, 100) in quarter pixels across to
  // (320 + 4 * 40, 100 + 20) at its neutral speed.
  Xdotool("mousemove --sync " + std::to_string(g.x + 320) + " " + std::to_string(g.y + 240));
  Xdotool("mousemove_relative --sync 40 20");
  Xdotool("mousedown 1");
  auto markerIs = [&](const uint8_t* colour) {
    const auto end = Clock::now() + kPatience;
    while (Clock::now() < end) {
      if (auto marker = framebuffer_->Grab(g.x + 480, g.y + 120, 3, 3)) {
        bool all = true;
        for (int i = 0; i < 9; ++i) all = all && std::memcmp(&marker->rgb[3 * i], colour, 3) == 0;
        if (all) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  EXPECT_TRUE(markerIs(red)) << "the left button held down at driver position (480, 120)";
  Xdotool("mouseup 1");
  EXPECT_TRUE(markerIs(green)) << "the button released";
  // Where the desktop's pointer is, the window shows only the program's picture.
  const auto under = framebuffer_->Grab(g.x + 360 - 8, g.y + 260 - 8, 16, 16);
  ASSERT_TRUE(under.has_value());
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(std::memcmp(under->At(x, y), screen->At(352 + x, 252 + y), 3), 0) << "pointer drawn at " << x << "," << y;
    }
  }
  SendKey(id, "Escape");
  EXPECT_EQ(window_->Wait(kPatience), 0);
}

// The library draws its own arrow and the desktop's pointer stays hidden: moving
// the real pointer moves the arrow to where the headless run puts it. At the
// speeds of 640 x 480 (128 and 80, against the neutral 64) 40 pixels right and 20
// down take the cursor from the driver's reset place (80, 100) to (160, 125).
TEST_F(WindowTest, TheLibrarysCursorFollowsTheRealPointer) {
  const std::vector<std::string> program{ZELMORA_CURSOR_PROGRAM};
  const std::vector<fs::path> snapshots = HeadlessSnapshots(program, "Enter move:160,125 Enter Esc");
  ASSERT_EQ(snapshots.size(), 3u);
  const auto before = ReadPng(snapshots[0]);
  const auto after = ReadPng(snapshots[1]);
  ASSERT_TRUE(before && after);
  ASSERT_NE(before->rgb, after->rgb) << "the headless move should move the arrow";
  StartWindow(program, {"ZELMORA_SCALE=1"});
  ASSERT_TRUE(ShowsPicture("ZELMORA 640x480", {*before}, 1, 480)) << WindowOutput();
  const auto found = FindWindow("ZELMORA 640x480");
  ASSERT_TRUE(found.has_value());
  const Geometry g = found->second;
  Xdotool("mousemove --sync " + std::to_string(g.x + 320) + " " + std::to_string(g.y + 240));
  Xdotool("mousemove_relative --sync 40 20");
  EXPECT_TRUE(ShowsPicture("ZELMORA 640x480", {*after}, 1, 480)) << "the arrow at (160, 125), no other pointer";
  SendKey(found->first, "Escape");
  EXPECT_EQ(window_->Wait(kPatience), 0) << WindowOutput();
}

TEST_F(WindowTest, ResizedWindowShowsThePictureAtTheLargestIntegerScaleBetweenBlackBars) {
  std::string id;
  Geometry g{};
  const auto screen = StartInMode101(id, g);
  ASSERT_TRUE(screen.has_value()) << WindowOutput();
  Xdotool("windowmove --sync " + id + " 0 0");
  struct Case {
    int width, height, scale;
  };
  for (const Case& c : {Case{1000, 1000, 1}, Case{1280, 1000, 2}, Case{700, 1000, 1}}) {
    Xdotool("windowsize --sync " + id + " " + std::to_string(c.width) + " " + std::to_string(c.height));
    EXPECT_TRUE(ShowsPicture("ZELMORA 640x480", {*screen}, c.scale, 480)) << c.width << "x" << c.height;
    // The bar above the picture is black.
    const int bar = (c.height - 480 * c.scale) / 2;
    const auto top = framebuffer_->Grab(0, 0, c.width, bar);
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(std::count(top->rgb.begin(), top->rgb.end(), 0), static_cast<long>(top->rgb.size()));
  }
  SendKey(id, "Escape");
  EXPECT_EQ(window_->Wait(kPatience), 0);
}

TEST_F(WindowTest, HeldKeyRepeatsAtThePcRateWhateverTheDesktopsOwnRepeat) {
  std::string id;
  Geometry g{};
  const auto screen = StartInMode101(id, g);
  ASSERT_TRUE(screen.has_value()) << WindowOutput();
  const uint8_t* yellow = screen->At(14 * 40 + 20, 13);  // the marker's colour 14 in the grid
  // The key is down at least from the end of keydown to the start of keyup, at
  // most from the start of one to the end of the other.
  const auto before = Clock::now();
  Xdotool("keydown Right");
  const auto down = Clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  const auto up = Clock::now();
  Xdotool("keyup Right");
  const auto after = Clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Each Right draws an 8-pixel marker 12 pixels after the last on the bottom row.
  const auto row = framebuffer_->Grab(g.x, g.y + 478, 640, 1);
  ASSERT_TRUE(row.has_value());
  int markers = 0;
  while (markers * 12 + 4 < 640 && std::memcmp(row->At(markers * 12 + 4, 0), yellow, 3) == 0) ++markers;
  // The press, then a repeat at 500 ms and every 91.743 ms after it.
  auto strokes = [](Clock::duration held) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(held).count();
    return 1 + (micros < 500000 ? 0 : static_cast<int>((micros - 500000) / 91743) + 1);
  };
  EXPECT_GE(markers, strokes(up - down) - 1);
  EXPECT_LE(markers, strokes(after - before) + 1);
  SendKey(id, "Escape");
  EXPECT_EQ(window_->Wait(kPatience), 0);
}

TEST_F(WindowTest, Mode101ShowsWhatTheHeadlessRunShowsAtEveryKey) {
  CompareRun("101", {"Return", "Right", "Right", "a", "p", "s", "Right", "Escape"}, {"ZELMORA_SCALE=1"}, 1, 480);
}

TEST_F(WindowTest, Mode13WithSquarePixelsIsEnlargedExactly) {
  CompareRun("13", {"Return", "Right", "b", "p", "Escape"}, {"ZELMORA_SCALE=2", "ZELMORA_ASPECT=square"}, 2, 200);
}

TEST_F(WindowTest, Mode13AtFourToThreeStretchesRowsSharply) {
  CompareRun("13", {"Return", "Right", "Escape"}, {"ZELMORA_SCALE=2"}, 2, 240);
}

// The walk demo: the settled views of its headless run (keys that it ignores
// let each walk come to rest before the next key) appear in the window.
TEST_F(WindowTest, WalkDemoInAWindowComesToTheViewsOfItsHeadlessRun) {
#ifndef ZELMORA_DEMO_PROGRAM
  GTEST_SKIP() << "the demo is not part of this build";
#else
  cwd_ = ZELMORA_DEMO_DIR;
  const std::vector<std::string> walk = {"Up", "Up", "Right", "Up", "Up", "Left", "Left", "Down"};
  std::string rest;
  for (int i = 0; i < 30; ++i) rest += " x";
  std::string script = "Enter" + rest;
  for (const std::string& key : walk) script += " " + key;
  script += rest + " Esc Enter";
  const std::vector<fs::path> snapshots = HeadlessSnapshots({ZELMORA_DEMO_PROGRAM}, script);
  ASSERT_EQ(snapshots.size(), 1 + 30 + walk.size() + 30 + 2);
  const auto start = ReadPng(snapshots[31]);  // taken with the first walking key
  const auto end = ReadPng(snapshots[31 + walk.size() + 30]);  // taken with Esc
  ASSERT_TRUE(start && end);
  ASSERT_NE(start->rgb, end->rgb) << "the walk should move the view";

  StartWindow({ZELMORA_DEMO_PROGRAM}, {"ZELMORA_SCALE=1"});
  ASSERT_TRUE(ShowsPicture("ZELMORA 80x25", TextPictures(snapshots[0]), 1, 350));
  SendKey(FindWindow("ZELMORA 80x25")->first, "Return");
  ASSERT_TRUE(ShowsPicture("ZELMORA 640x480", {*start}, 1, 480)) << "the first view";
  std::string keys;
  for (const std::string& key : walk) keys += key + " ";
  SendKey(FindWindow("ZELMORA 640x480")->first, keys);
  ASSERT_TRUE(ShowsPicture("ZELMORA 640x480", {*end}, 1, 480)) << "the view after the walk";
  SendKey(FindWindow("ZELMORA 640x480")->first, "Escape Return");
  EXPECT_EQ(window_->Wait(kPatience), 0) << WindowOutput();
#endif
}

}  // namespace
