// GIF recordings of the screen: frames with the DAC of their moment and delays
// from the emulated clock, decoded again and compared with what was recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "machine_calls.h"
#include "support/gif_frames.h"
#include "zelmora/platform/frontend/gif_recorder.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace {

using ::testing::ExitedWithCode;
using pc::frontend::GifRecorder;
using platformcheck::Call;
using testsupport::GifMovie;
using testsupport::ReadGif;
namespace fs = std::filesystem;

constexpr int kWidth = 320, kHeight = 200;

struct Screen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kWidth * kHeight, 0);
  std::vector<uint8_t> dac = std::vector<uint8_t>(768, 0);
  // As a viewer shows it: each 6-bit component widened to 8 bits.
  std::vector<uint8_t> Rgb() const {
    std::vector<uint8_t> rgb;
    for (uint8_t p : pixels) {
      for (int c = 0; c < 3; ++c) rgb.push_back(static_cast<uint8_t>(dac[3 * p + c] << 2 | dac[3 * p + c] >> 4));
    }
    return rgb;
  }
  void Fill(int x, int y, int w, int h, uint8_t colour) {
    for (int r = y; r < y + h; ++r) std::fill_n(&pixels[r * kWidth + x], w, colour);
  }
};

std::string TempFile(const std::string& name) {
  const fs::path path = fs::temp_directory_path() / ("zelmora-gif-" + name);
  fs::remove(path);
  return path.string();
}

class GifRecording : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!GifRecorder::Available() || !testsupport::CanReadGif()) GTEST_SKIP() << "built without giflib";
  }
};

// A still screen is one frame; a change inside one hundredth replaces the
// frame before it; a palette change alone is a frame of its own.
TEST_F(GifRecording, FramesCarryTheirPaletteAndLastAsLongAsTheClockSays) {
  Screen a;
  for (int i = 0; i < 768; ++i) a.dac[i] = static_cast<uint8_t>(i * 7 % 64);
  a.Fill(10, 10, 50, 40, 5);
  Screen b = a;
  b.Fill(100, 120, 30, 30, 9);
  Screen c = b;
  c.Fill(0, 199, 320, 1, 200);
  Screen d = c;
  d.dac[3 * 5] = 63;  // colour 5 turns red: every pixel of it changes
  const std::string path = TempFile("frames.gif");
  GifRecorder gif;
  ASSERT_TRUE(gif.Open(path, kWidth, kHeight));
  struct Step {
    const Screen* screen;
    uint64_t micros;
  };
  for (const Step& s : {Step{&a, 3000000}, Step{&a, 3100000}, Step{&b, 3250000}, Step{&c, 3254000},
                        Step{&c, 3600000}, Step{&d, 3700000}}) {
    ASSERT_TRUE(gif.Add(s.screen->pixels.data(), s.screen->dac.data(), s.micros));
  }
  ASSERT_TRUE(gif.Close(4000000));
  const auto movie = ReadGif(path);
  ASSERT_TRUE(movie.has_value());
  EXPECT_EQ(movie->width, kWidth);
  EXPECT_EQ(movie->height, kHeight);
  EXPECT_TRUE(movie->loops);
  const std::vector<std::pair<const Screen*, int>> expected = {{&a, 25}, {&c, 45}, {&d, 30}};
  ASSERT_EQ(movie->frames.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(movie->frames[i].delay, expected[i].second) << "frame " << i;
    EXPECT_TRUE(movie->frames[i].rgb == expected[i].first->Rgb()) << "frame " << i;
  }
  fs::remove(path);
}

// Small changes anywhere, with every colour, now and then a new palette: each
// frame as decoded is the screen as it was given.
TEST_F(GifRecording, ChangedAreasComposeIntoTheWholeScreen) {
  std::mt19937 random(25);
  Screen screen;
  for (uint8_t& v : screen.dac) v = static_cast<uint8_t>(random() % 64);
  std::vector<std::vector<uint8_t>> shown;
  const std::string path = TempFile("areas.gif");
  GifRecorder gif;
  ASSERT_TRUE(gif.Open(path, kWidth, kHeight));
  for (int i = 0; i < 40; ++i) {
    if (i == 20) {
      for (uint8_t& p : screen.pixels) p = static_cast<uint8_t>(random());  // no colour left for transparency
    } else {
      const int w = 1 + static_cast<int>(random() % 60), h = 1 + static_cast<int>(random() % 60);
      const int x = static_cast<int>(random() % (kWidth - w + 1)), y = static_cast<int>(random() % (kHeight - h + 1));
      for (int r = y; r < y + h; ++r) {
        for (int col = x; col < x + w; ++col) screen.pixels[r * kWidth + col] = static_cast<uint8_t>(random());
      }
    }
    if (i % 7 == 3) screen.dac[random() % 768] = static_cast<uint8_t>(random() % 64);
    ASSERT_TRUE(gif.Add(screen.pixels.data(), screen.dac.data(), static_cast<uint64_t>(i) * 20000));
    shown.push_back(screen.Rgb());
  }
  ASSERT_TRUE(gif.Close(800000));
  const auto movie = ReadGif(path);
  ASSERT_TRUE(movie.has_value());
  ASSERT_EQ(movie->frames.size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(movie->frames[i].delay, 2) << "frame " << i;
    EXPECT_TRUE(movie->frames[i].rgb == shown[i]) << "frame " << i;
  }
  fs::remove(path);
}

// A delay past the 16-bit field (655.35 s) goes on in frames that change nothing.
TEST_F(GifRecording, AStillScreenLongerThanOneFrameCanHoldKeepsItsWholeTime) {
  Screen screen;
  screen.Fill(0, 0, 8, 8, 1);
  screen.dac[3] = 40;
  const std::string path = TempFile("long.gif");
  GifRecorder gif;
  ASSERT_TRUE(gif.Open(path, kWidth, kHeight));
  ASSERT_TRUE(gif.Add(screen.pixels.data(), screen.dac.data(), 0));
  ASSERT_TRUE(gif.Close(1400000000));  // 1,400 s
  const auto movie = ReadGif(path);
  ASSERT_TRUE(movie.has_value());
  int total = 0;
  for (const auto& frame : movie->frames) {
    total += frame.delay;
    EXPECT_TRUE(frame.rgb == screen.Rgb());
  }
  EXPECT_EQ(total, 140000);
  EXPECT_EQ(movie->frames.size(), 3u);
  fs::remove(path);
}

TEST_F(GifRecording, AFileThatCannotBeMadeIsRefusedAndARecordingWithoutFramesLeavesNothing) {
  GifRecorder gif;
  EXPECT_FALSE(gif.Open((fs::temp_directory_path() / "zelmora-no-such-folder" / "x.gif").string(), kWidth, kHeight));
  const std::string path = TempFile("empty.gif");
  ASSERT_TRUE(gif.Open(path, kWidth, kHeight));
  EXPECT_FALSE(gif.Close(1000));
  EXPECT_FALSE(fs::exists(path));
}

void SetDac(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
  platform::PortOut(0x3C8, index);
  for (uint8_t v : {r, g, b}) platform::PortOut(0x3C9, v);
}

// ZELMORA_GIF in a headless run: a frame per picture the program showed, each
// as long as the delays it waited; a mode of another size goes on in NAME-2.gif.
TEST_F(GifRecording, AHeadlessRunsGifFollowsItsDelaysAndModes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no front end chosen yet
  const std::string path = TempFile("run.gif");
  const std::string second = path.substr(0, path.size() - 4) + "-2.gif";
  fs::remove(second);
  EXPECT_EXIT(
      {
        setenv("ZELMORA_FRONTEND", "headless", 1);
        setenv("ZELMORA_GIF", path.c_str(), 1);
        Call(0x10, 0x0013);
        SetDac(1, 63, 0, 0);
        platform::WriteView()[0] = 1;
        platform::Delay(250);
        platform::WriteView()[1] = 1;
        platform::Delay(500);
        SetDac(1, 0, 63, 0);
        platform::Delay(120);
        Call(0x10, 0x4F02, 0x101);
        platform::WriteView()[5] = 1;
        platform::Delay(100);
        std::exit(0);
      },
      ExitedWithCode(0), "");
  const auto first = ReadGif(path);
  ASSERT_TRUE(first.has_value());
  ASSERT_EQ(first->frames.size(), 3u);
  const int delays[] = {25, 50, 12};
  const uint8_t colours[][6] = {{255, 0, 0, 0, 0, 0}, {255, 0, 0, 255, 0, 0}, {0, 255, 0, 0, 255, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(first->frames[i].delay, delays[i]) << "frame " << i;
    EXPECT_TRUE(std::equal(colours[i], colours[i] + 6, first->frames[i].rgb.begin())) << "frame " << i;
  }
  const auto next = ReadGif(second);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->width, 640);
  ASSERT_EQ(next->frames.size(), 1u);
  EXPECT_EQ(next->frames[0].delay, 10);
  const std::vector<uint8_t>& rgb = next->frames[0].rgb;
  EXPECT_FALSE(std::equal(rgb.begin() + 15, rgb.begin() + 18, rgb.begin())) << "the pixel drawn in mode 0x101";
  fs::remove(path);
  fs::remove(second);
}

}  // namespace
