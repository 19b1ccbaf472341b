// The plane picker end to end: its window's layout, the keys and clicks of a
// headless script, the beeps, the ticker kept running and the screen put back.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/forwarding_frontend.h"
#include "support/graphics.h"
#include "support/script.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using testsupport::ScreenRect;

constexpr int kW = 640;

// Records the speaker's switches with their times, and can look at the screen
// at the first key check.
class Watch : public testsupport::ForwardingFrontend {
 public:
  explicit Watch(pc::Frontend* inner, std::function<void()> atFirstKeyCheck = {})
      : ForwardingFrontend(inner), atFirstKeyCheck_(std::move(atFirstKeyCheck)) {}
  void OnPoll(pc::Poll what) override {
    if (what == pc::Poll::KeyCheck && atFirstKeyCheck_) {
      auto look = std::move(atFirstKeyCheck_);
      atFirstKeyCheck_ = nullptr;
      look();
    }
    inner_->OnPoll(what);
  }
  void OnSpeaker(uint16_t hz) override {
    switches.push_back({hz, inner_->NowMicros()});
    inner_->OnSpeaker(hz);
  }
  // Beeps of 1,000 Hz and 5 ms, or -1 when any switch differs from that.
  int Beeps() const {
    if (switches.size() % 2 != 0) return -1;
    for (std::size_t i = 0; i < switches.size(); i += 2) {
      if (switches[i].hz != 1000 || switches[i + 1].hz != 0 || switches[i + 1].at - switches[i].at != 5000) return -1;
    }
    return static_cast<int>(switches.size() / 2);
  }
  struct Switch { uint16_t hz; uint64_t at; };
  std::vector<Switch> switches;

 private:
  std::function<void()> atFirstKeyCheck_;
};

class Picker : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartGraphics(0x101);
    testsupport::FillBusy();
    // Three 20 x 10 planes: plane p in colour 60 + p, with a transparent middle row.
    planes_.width = 20;
    planes_.height = 10;
    planes_.shownRows = 10;
    planes_.planes = 3;
    planes_.pixels = static_cast<uint8_t*>(platform::FarAlloc(600));
    for (int p = 0; p < 3; ++p)
      for (int i = 0; i < 200; ++i) planes_.pixels[p * 200 + i] = i / 20 == 5 ? 0 : static_cast<uint8_t>(60 + p);
  }
  void TearDown() override { FreeSprite(planes_); }

  // PickPlane(100, 100) under a script; the result, with the beeps in beeps_.
  uint8_t Pick(const char* script, std::function<void()> atFirstKeyCheck = {}) {
    auto scripted = testsupport::InstallScript(script);
    Watch watch(scripted.get(), std::move(atFirstKeyCheck));
    pc::SetFrontend(&watch);
    const uint8_t result = PickPlane(100, 100, "PLANES", planes_);
    beeps_ = watch.Beeps();
    pc::SetFrontend(nullptr);
    return result;
  }

  Sprite planes_{};
  int beeps_ = 0;
};

TEST_F(Picker, TheWindowShowsEachPlaneInItsCellAndHighlightsTheCurrentOne) {
  std::vector<uint8_t> shown;
  Sprite saved{};
  EXPECT_EQ(Pick("Esc", [&] {
              shown.assign(pc::VideoMemory(), pc::VideoMemory() + kW * 480);
              saved = MenuBack;
            }),
            PlaneCancelled);
  EXPECT_EQ(MenuX, 106);
  EXPECT_EQ(MenuY, 116);
  EXPECT_EQ(saved.x, 100);
  EXPECT_EQ(saved.y, 100);
  EXPECT_EQ(saved.width, 96);
  EXPECT_EQ(saved.height, 44);
  auto at = [&](int x, int y) { return shown[y * kW + x]; };
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(at(112 + 26 * p, 122), 60 + p) << p;
    EXPECT_EQ(at(131 + 26 * p, 131), 60 + p) << p;
    EXPECT_EQ(at(112 + 26 * p, 127), 11) << p;  // the transparent row shows the window
  }
  for (int x = 109; x < 135; ++x) EXPECT_EQ(at(x, 119), 255) << x;  // plane 0's frame (109, 119, 26, 16)
  for (int y = 119; y < 135; ++y) EXPECT_EQ(at(109, y), 255) << y;
  EXPECT_EQ(at(134, 134), 255);
  EXPECT_EQ(at(135, 119), 11);
  EXPECT_EQ(at(107, 117), 11);
}

TEST_F(Picker, KeysAndClicksChooseAPlaneWithABeepForEachAcceptedCode) {
  // MenuX 106, MenuY 116, cells 26 x 16: clicks select in rows 133..147, from x 122 on.
  struct Case { const char* script; uint8_t result, hashPlane; int beeps; };
  const Case cases[] = {
      {"Left Up Enter", 0, 0, 4},
      {"Right Right Right Down Enter", 2, 2, 6},
      {"Right Esc", PlaneCancelled, 1, 3},
      {"press:148,140", 1, 1, 2},                                // MenuX + 16 + cw: plane 1 at once
      {"Right press:190,133", 2, 2, 3},
      {"press:180,132 release:180,132 Enter", 0, 0, 3},          // above the band: a beep only
      {"press:180,148 release:180,148 Enter", 0, 0, 3},          // below it
      {"press:200,140 release:200,140 Right Enter", 1, 1, 4},    // right of the last cell
      {"press:121,140 release:121,140 Esc", PlaneCancelled, 0, 3},  // left of the first cell
      {"a press:150,140,right", 1, 1, 3},                        // the right button clicks too
  };
  for (const Case& c : cases) {
    planes_.hashPlane = 0;
    EXPECT_EQ(Pick(c.script), c.result) << c.script;
    EXPECT_EQ(planes_.hashPlane, c.hashPlane) << c.script;
    EXPECT_EQ(beeps_, c.beeps) << c.script;
  }
}

// The loop on its own, without PickPlane around it: the frame it draws borrows
// DrawColor, and the ticker steps borrow RetraceSync.
TEST_F(Picker, TheSelectionLoopGivesBackTheColourAndTheRetraceSetting) {
  DrawPlaneMenu(100, 100, "PLANES", planes_);
  struct Case { const char* script; uint8_t drawColor, retraceSync, result; };
  for (const Case& c : {Case{"Right Enter", 77, 1, 1}, Case{"Esc", 3, 0, PlaneCancelled}, Case{"press:148,140", 200, 1, 1}}) {
    planes_.hashPlane = 0;
    DrawColor = c.drawColor;
    RetraceSync = c.retraceSync;
    auto scripted = testsupport::InstallScript(c.script);
    EXPECT_EQ(RunPlaneMenu(planes_), c.result) << c.script;
    pc::SetFrontend(nullptr);
    EXPECT_EQ(DrawColor, c.drawColor) << c.script;
    EXPECT_EQ(RetraceSync, c.retraceSync) << c.script;
  }
}

TEST_F(Picker, TheScreenComesBackAndATickerKeepsRunningWhileItWaits) {
  SetScrollTxt(0, 460, 640, "TICKER \xFF");
  ScrollingTxt();
  MouseShow();
  MouseHide();
  const std::vector<uint8_t> before(pc::VideoMemory(), pc::VideoMemory() + kW * 460);
  const std::vector<uint8_t> ticker = ScreenRect(0, 460, kW, 14);
  EXPECT_EQ(Pick("Right Right Left press:180,140"), 2);
  EXPECT_EQ(beeps_, 5);
  EXPECT_EQ(MouseVisible, 1);
  MouseHide();
  EXPECT_EQ(std::memcmp(pc::VideoMemory(), before.data(), before.size()), 0);
  EXPECT_NE(ScreenRect(0, 460, kW, 14), ticker);  // one step per key poll that found nothing
  EXPECT_EQ(RetraceSync, 1);
  EXPECT_EQ(MenuBack.planes, 0);
  KillScroll();
}

TEST_F(Picker, TransparentPlanesLeaveNoTableAndOpaqueOnesLeaveItAlone) {
  MenuTransparent = 1;
  planes_.hashPlane = 1;
  BuildHash(planes_);
  EXPECT_EQ(Pick("Enter"), 1);
  EXPECT_EQ(planes_.hashSize, 0);
  MenuTransparent = 0;
  BuildHash(planes_);
  const uint16_t size = planes_.hashSize;
  const uint8_t* table = planes_.hash;
  EXPECT_EQ(Pick("Right Enter"), 2);
  EXPECT_EQ(planes_.hashSize, size);
  EXPECT_EQ(planes_.hash, table);
}

}  // namespace
