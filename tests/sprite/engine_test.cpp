// The sprite engine: moves that never show a half-drawn sprite, the refusal
// rule, sinking and rising, animation, re-making from the screen, and the
// cases outside the engine's limits.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "sprite_check.h"
#include "support/forwarding_frontend.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using spritecheck::MakeSprite;
using testsupport::ScreenRect;

constexpr int kW = 640, kH = 480;

// A 20 x 10 sprite of `planes` planes: plane p is a frame in colour 50 + p with
// a transparent hole and a plane-numbered dot, so planes and holes both show.
Sprite FrameSprite(uint8_t planes, uint16_t w = 20, uint8_t h = 10) {
  // Planes lie one after another, each as h rows of w bytes, so byte (p * h + r) * w + c is column
  // c of row r in plane p. Expected reads the record by the same formula.
  std::vector<uint8_t> pixels(std::size_t{w} * h * planes);
  for (int p = 0; p < planes; ++p)
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        // At 20 x 10 the hole covers rows 3 to 6 and columns 4 to 15, where colour 0 lets the
        // scene through.
        const bool hole = r > 2 && r < h - 3 && c > 3 && c < w - 4;
        // Column p takes 150 + p in every row, since the hole starts only at column 4: plane 1 is
        // colour 51 with 151 in column 1. A wrong plane therefore never compares equal to the
        // right one.
        pixels[(p * h + r) * w + c] = hole ? 0 : static_cast<uint8_t>(50 + p + (c == p ? 100 : 0));
      }
  return MakeSprite(w, h, static_cast<uint8_t>(planes), pixels);
}

class Engine : public spritecheck::OnBackground {
 protected:
  void SetUp() override {
    OnBackground::SetUp();
    scene_ = testsupport::FillBusy();
  }
  // Some tests free these records themselves or never set up back_, so both calls also run on
  // released and on zeroed records.
  void TearDown() override {
    FreeSprite(image_);
    FreeSprite(back_);
  }

  // The whole screen as it must show `plane` of the image at (x, y) over the scene.
  std::vector<uint8_t> Expected(int x, int y, uint8_t plane, int rows) const {
    // Starting from the clean scene makes a remnant of an earlier position count as a mismatch.
    // Nothing is clipped here, so callers must pass a rectangle that lies wholly on the screen.
    std::vector<uint8_t> screen = scene_;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < image_.width; ++c) {
        // A sprite with fewer shown rows is expected to show its top rows, counted from row 0 of
        // the plane.
        const uint8_t p = image_.pixels[(plane * image_.height + r) * image_.width + c];
        if (p != 0) screen[(y + r) * kW + x + c] = p;
      }
    return screen;
  }
  bool ScreenShows(const std::vector<uint8_t>& screen) const {
    return std::memcmp(pc::VideoMemory(), screen.data(), screen.size()) == 0;
  }
  // Place and row count come from the records as the engine left them, so this checks that records
  // and screen agree; tests that need a fixed position check back_ separately.
  bool ShowsSprite(uint8_t plane) const { return ScreenShows(Expected(back_.x, back_.y, plane, image_.shownRows)); }
  bool ShowsScene() const { return ScreenShows(scene_); }

  std::vector<uint8_t> scene_;
  Sprite image_{};
  Sprite back_{};
};

// Checks the screen at the first status read of every retrace wait it is armed for.
class RetraceWatch : public testsupport::ForwardingFrontend {
 public:
  explicit RetraceWatch(std::function<void()> check)
      : ForwardingFrontend(pc::CurrentFrontend()), check_(std::move(check)) {}
  void OnPoll(pc::Poll what) override {
    if (what == pc::Poll::Status && armed_) {
      // Disarmed before the check runs, so later polls of the same wait are passed on without a
      // second check.
      armed_ = false;
      ++checks_;
      check_();
    }
    // Forwarded after the check, so the check sees the screen before the wrapped frontend handles
    // the poll.
    inner_->OnPoll(what);
  }
  void Arm() { armed_ = true; }
  int checks() const { return checks_; }

 private:
  std::function<void()> check_;
  bool armed_ = false;
  int checks_ = 0;
};

// Each move waits for the retrace before it changes the screen, so the check made during the wait
// must still find the result of the previous move. The variables describing that result are
// updated only after the move returns.
TEST_F(Engine, AtEveryRetraceTheSceneIsIntactAndTheSpriteWhole) {
  image_ = FrameSprite(3);
  InitSprite(100, 100, image_, back_);
  ASSERT_TRUE(ShowsSprite(0));
  // What the last finished move put on the screen: a plane, its rows, a place.
  uint8_t shown = 0, rows = 10;
  int16_t x = 100, y = 100;
  // Captured by reference, so the check follows the values the loop stores after each move.
  RetraceWatch watch([&] { EXPECT_TRUE(ScreenShows(Expected(x, y, shown, rows))) << "at " << x << "," << y; });
  pc::SetFrontend(&watch);
  // Without the retrace wait there would be no status read to hang the check on.
  ASSERT_EQ(RetraceSync, 1);
  struct Move { uint8_t command, step; };
  // Every move here must be accepted. The path goes from (100, 100) with 10 rows to (100, 101)
  // with 8: sinking moves the top down by the step and rising moves it back up. Step 16 is the
  // largest allowed and still below the width of 20.
  const Move moves[] = {{SpriteRight, 2}, {SpriteRight, 2}, {SpriteDown, 2}, {SpriteDown, 3}, {SpriteLeft, 3},
                        {SpriteLeft, 1},  {SpriteUp, 4},    {SpriteSink, 2}, {SpriteSink, 2}, {SpriteRise, 2},
                        {SpriteRight, 16}, {SpriteDown, 7}, {SpriteLeft, 16}, {SpriteUp, 9},  {SpriteSink, 3},
                        {SpriteRise, 3}};
  for (const Move& m : moves) {
    SetSpriteStep(m.step);
    watch.Arm();
    // Cleared before each move, so that the 1 below comes from this move and not from an earlier
    // one.
    ScreenDirty = 0;
    ASSERT_EQ(AnimateSprite(m.command, image_, back_), 0) << int{m.command};
    EXPECT_EQ(ScreenDirty, 1) << "every step marks the screen, command " << int{m.command};
    shown = image_.hashPlane;
    rows = image_.shownRows;
    x = back_.x;
    y = back_.y;
  }
  // Guards against an empty pass: a move that never polled would leave its check unrun.
  EXPECT_EQ(watch.checks(), static_cast<int>(std::size(moves)));
  EXPECT_TRUE(ShowsSprite(shown));
  // The watch is a local object, so it is detached before it goes out of scope, and the restore
  // below runs without it.
  pc::SetFrontend(nullptr);
  EXPECT_EQ(MoveSprite(SpriteRestore, image_, back_), 0);
  EXPECT_TRUE(ShowsScene());
}

TEST_F(Engine, AStepWritesOnlyTheRectangleAndTheStripBesideIt) {
  image_ = FrameSprite(1);
  InitSprite(200, 200, image_, back_);
  for (uint8_t command : {SpriteRight, SpriteDown, SpriteLeft, SpriteUp}) {
    std::vector<uint8_t> before(pc::VideoMemory(), pc::VideoMemory() + kW * kH);
    // The position before the move, because the allowed area is measured from there.
    const int x = back_.x, y = back_.y;
    MoveSprite(command, image_, back_);
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; ++px) {
        // The step is 2 here, so the area is the 20 x 10 rectangle widened by 2 on every side:
        // from (200, 200), columns 198 to 221 and rows 198 to 211.
        const bool near = px >= x - 2 && px < x + 22 && py >= y - 2 && py < y + 12;
        if (!near) {
          ASSERT_EQ(pc::VideoMemory()[py * kW + px], before[py * kW + px]) << px << "," << py;
        }
      }
    EXPECT_TRUE(ShowsSprite(0)) << int{command};
  }
}

// A refused move returns its own command and an accepted one returns 0. With step 2 the last
// positions are x = 640 - 20 = 620 and y = 480 - 10 = 470. A step that does not fit is refused
// whole, not shortened: from y = 1 the sprite stays at 1.
TEST_F(Engine, MovesThatWouldLeaveTheScreenAreRefusedAndChangeNothing) {
  struct Case { uint8_t command; int16_t x, y; uint8_t result; int16_t newX, newY; };
  const Case cases[] = {
      {SpriteUp, 300, 1, SpriteUp, 300, 1},       {SpriteUp, 300, 2, 0, 300, 0},
      {SpriteRight, 618, 50, 0, 620, 50},         {SpriteRight, 620, 50, SpriteRight, 620, 50},
      {SpriteDown, 300, 468, 0, 300, 470},        {SpriteDown, 300, 469, SpriteDown, 300, 469},
      {SpriteLeft, 1, 50, SpriteLeft, 1, 50},     {SpriteLeft, 2, 50, 0, 0, 50},
  };
  for (const Case& c : cases) {
    image_ = FrameSprite(1);
    InitSprite(c.x, c.y, image_, back_);
    const std::vector<uint8_t> before(pc::VideoMemory(), pc::VideoMemory() + kW * kH);
    EXPECT_EQ(MoveSprite(c.command, image_, back_), c.result) << int{c.command} << " at " << c.x << "," << c.y;
    EXPECT_EQ(back_.x, c.newX);
    EXPECT_EQ(back_.y, c.newY);
    if (c.result != 0) {
      EXPECT_TRUE(ScreenShows(before));
    }
    EXPECT_TRUE(ShowsSprite(0));
    // The scene must be back before the next case, whose InitSprite draws over the same screen.
    MoveSprite(SpriteRestore, image_, back_);
    EXPECT_TRUE(ShowsScene());
    FreeSprite(image_);
    FreeSprite(back_);
  }
}

TEST_F(Engine, SinkingAndRisingKeepTheLowerEdgeOnItsLine) {
  image_ = FrameSprite(1);
  InitSprite(300, 200, image_, back_);
  // The line that must hold is 200 + 10 = 210; after the first sink it is 202 + 8.
  const int bottom = back_.y + image_.shownRows;
  for (int rows : {8, 6, 4, 2}) {
    ASSERT_EQ(MoveSprite(SpriteSink, image_, back_), 0);
    EXPECT_EQ(image_.shownRows, rows);
    EXPECT_EQ(back_.y + image_.shownRows, bottom);
    EXPECT_TRUE(ShowsSprite(0)) << rows;
  }
  // With 2 rows left, a sink of 2 would leave none, so it is refused and the rows stay.
  EXPECT_EQ(MoveSprite(SpriteSink, image_, back_), SpriteSink);
  EXPECT_EQ(image_.shownRows, 2);
  for (int rows : {4, 6, 8}) {
    ASSERT_EQ(MoveSprite(SpriteRise, image_, back_), 0);
    EXPECT_EQ(image_.shownRows, rows);
    EXPECT_EQ(back_.y + image_.shownRows, bottom);
    EXPECT_TRUE(ShowsSprite(0)) << rows;
  }
  EXPECT_EQ(MoveSprite(SpriteRise, image_, back_), SpriteRise);  // 10 - 2 is not above 8
  EXPECT_EQ(image_.shownRows, 8);
}

TEST_F(Engine, AnimationCyclesThePlanesAndARedrawClampsOntoTheScreen) {
  image_ = FrameSprite(3);
  InitSprite(100, 50, image_, back_);
  // InitSprite shows plane 0, so the first step already brings plane 1, and plane 2 wraps to 0.
  for (uint8_t plane : {1, 2, 0, 1}) {
    ASSERT_EQ(AnimateSprite(SpriteRight, image_, back_), 0);
    EXPECT_EQ(image_.hashPlane, plane);
    EXPECT_TRUE(ShowsSprite(plane)) << int{plane};
  }
  back_.x = 700;  // beyond the right edge
  // This command redraws without a step: x = 700 is pulled back to 640 - 20 = 620, and the plane
  // goes from 1 to 0, not on to 2.
  EXPECT_EQ(AnimateSprite(5, image_, back_), 0);
  EXPECT_EQ(back_.x, 620);
  EXPECT_EQ(image_.hashPlane, 0);
  const std::vector<uint8_t> redrawn = Expected(620, 50, 0, 10);
  // Only the sprite's own rectangle is compared, because the record was changed by hand and no
  // longer tells where the sprite stood before, at x = 108.
  for (int r = 0; r < 10; ++r) {
    EXPECT_EQ(std::memcmp(pc::VideoMemory() + (50 + r) * kW + 620, redrawn.data() + (50 + r) * kW + 620, 20), 0) << r;
  }
}

TEST_F(Engine, ReMakeSpriteOnAReleasedRecordTakesANewBlock) {
  image_ = FrameSprite(2);
  FreeSprite(image_);  // planes 0, the old pointer still in the record
  // Measured with the image released, so equality at the end shows that the re-made block was
  // given back in full.
  const uint32_t free = platform::FarCoreLeft();
  ReMakeSprite(2, 30, 40, 25, 12, image_);
  ASSERT_NE(image_.pixels, nullptr);
  EXPECT_EQ(image_.planes, 2);
  EXPECT_EQ(image_.width, 25);
  EXPECT_EQ(image_.shownRows, 12);
  // Plane 0 is read from the screen, 25 * 12 = 300 bytes, and plane 1 behind it must be zero.
  EXPECT_EQ(std::vector<uint8_t>(image_.pixels, image_.pixels + 25 * 12), ScreenRect(30, 40, 25, 12));
  EXPECT_EQ(std::vector<uint8_t>(image_.pixels + 25 * 12, image_.pixels + 2 * 25 * 12), std::vector<uint8_t>(25 * 12, 0));
  FreeSprite(image_);
  EXPECT_EQ(platform::FarCoreLeft(), free);
}

TEST_F(Engine, ReMakeSpriteKeepsTheBytesThatFitAndDropsTheTable) {
  image_ = FrameSprite(2);
  BuildHash(image_);
  // Copied out because the re-make may replace the block. Each plane has 200 bytes: plane 0 is
  // overwritten from the screen, plane 1 survives at the same offset, and the added plane 2 must
  // be zero.
  const std::vector<uint8_t> plane1(image_.pixels + 200, image_.pixels + 400);
  auto* stale = static_cast<uint8_t*>(platform::FarAlloc(600));  // heap bytes a grown block must not show
  std::memset(stale, 0xEE, 600);
  platform::FarFree(stale);
  ReMakeSprite(3, 10, 20, 20, 10, image_);
  EXPECT_EQ(image_.hashSize, 0);
  EXPECT_EQ(std::vector<uint8_t>(image_.pixels, image_.pixels + 200), ScreenRect(10, 20, 20, 10));
  EXPECT_EQ(std::vector<uint8_t>(image_.pixels + 200, image_.pixels + 400), plane1);
  EXPECT_EQ(std::vector<uint8_t>(image_.pixels + 400, image_.pixels + 600), std::vector<uint8_t>(200, 0));
}

TEST_F(Engine, ResizeSpriteTakesItOffAndRemakesBothRecordsFromTheScreen) {
  image_ = FrameSprite(3);
  InitSprite(150, 60, image_, back_);
  MoveSprite(SpriteDown, image_, back_);
  ResizeSprite(30, 14, image_, back_);
  EXPECT_TRUE(ShowsScene());
  EXPECT_EQ(image_.planes, 1);
  EXPECT_EQ(back_.planes, 2);
  // The sprite is already off the screen, so plane 0 of both records holds bare scene at the place
  // the sprite had reached, y = 60 + 2.
  for (const Sprite* s : {&image_, &back_}) {
    EXPECT_EQ(s->width, 30);
    EXPECT_EQ(s->height, 14);
    EXPECT_EQ(s->x, 150);
    EXPECT_EQ(s->y, 62);
    EXPECT_EQ(s->hashSize, 0);
    EXPECT_EQ(std::vector<uint8_t>(s->pixels, s->pixels + 30 * 14), ScreenRect(150, 62, 30, 14));
  }
}

// Out of the engine's limits: steps are refused, never written outside the blocks.
TEST_F(Engine, StepsOutsideTheEnginesLimitsAreRefused) {
  struct Case { const char* name; uint16_t w; uint8_t h; uint8_t step, command; int16_t x, y; };
  // In the off-screen cases one step of 2 still ends outside, even when it heads for the screen:
  // -30 becomes -28.
  const Case cases[] = {
      {"step as wide as the sprite", 8, 20, 8, SpriteRight, 100, 100},
      {"step as high as the sprite", 20, 4, 4, SpriteDown, 100, 100},
      {"wider than 255", 300, 4, 2, SpriteLeft, 100, 100},
      {"left of the screen", 20, 10, 2, SpriteRight, -30, 100},
      {"above the screen", 20, 10, 2, SpriteDown, 100, -40},
      {"below the screen", 20, 10, 2, SpriteUp, 100, 600},
      {"beyond the right edge", 20, 10, 2, SpriteLeft, 900, 100},
  };
  for (const Case& c : cases) {
    image_ = MakeSprite(c.w, c.h, 1, spritecheck::Counting(std::size_t{c.w} * c.h));
    InitSprite(c.x, c.y, image_, back_);
    SetSpriteStep(c.step);
    const std::vector<uint8_t> before(pc::VideoMemory(), pc::VideoMemory() + kW * kH);
    // A copy of the record only, sharing its pixel pointer, so it must not be freed. Comparing
    // with it avoids relying on how InitSprite stores an off-screen position.
    const Sprite was = back_;
    EXPECT_EQ(MoveSprite(c.command, image_, back_), c.command) << c.name;
    EXPECT_EQ(back_.x, was.x) << c.name;
    EXPECT_EQ(back_.y, was.y) << c.name;
    EXPECT_TRUE(ScreenShows(before)) << c.name;
    FreeSprite(image_);
    FreeSprite(back_);
  }
  Sprite loose{};  // a background record the engine never made
  image_ = FrameSprite(1);
  EXPECT_EQ(MoveSprite(SpriteRight, image_, loose), SpriteRight);
}

// The image's single plane is 200 * 200 = 40000 bytes and fits, but the background record has two
// planes, 80000 bytes. The exit is checked in a child process, so the test program itself goes on.
TEST(EngineRefusals, AnEngineSpriteOfMoreThan65535BackgroundBytesIsFatal) {
  EXPECT_EXIT(
      {
        testsupport::StartGraphics(0x101);
        spritecheck::ReportAndCloseErrorWindow();
        Sprite image = MakeSprite(200, 200, 1);
        Sprite back{};
        InitSprite(0, 0, image, back);
      },
      ::testing::ExitedWithCode(2), "<<message No memory to InitSprite>>");
}

// A size of 0 bytes is a refused request, so a re-make to a zero size ends the
// program as a lack of memory does.
TEST(EngineRefusals, AReMakeToAZeroSizeIsFatal) {
  struct Case { const char* what; uint8_t planes; uint16_t width; uint8_t height; bool resize; };
  const Case cases[] = {
      {"ReMakeSprite to width 0", 1, 0, 10, false},
      {"ReMakeSprite to height 0", 1, 10, 0, false},
      {"ReMakeSprite to 0 planes", 0, 10, 10, false},
      {"ResizeSprite to width 0", 1, 0, 10, true},
  };
  // Both routes must end with the ReMakeSprite message, since a resize re-makes its records the
  // same way. The planes value is not used when resize is set.
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          testsupport::StartGraphics(0x101);
          spritecheck::ReportAndCloseErrorWindow();
          Sprite image = MakeSprite(20, 10, 1);
          Sprite back{};
          InitSprite(40, 40, image, back);
          if (c.resize) ResizeSprite(static_cast<int16_t>(c.width), c.height, image, back);
          else ReMakeSprite(c.planes, 40, 40, c.width, c.height, image);
        },
        ::testing::ExitedWithCode(2), "<<message No memory to ReMakeSprite>>")
        << c.what;
  }
}

TEST(EngineSettings, StepAndShownRowsAreLimited) {
  // The second field is the expected value after limiting: a step is held to 1 to 16, and in the
  // second loop the shown rows to 1 to the height of 30.
  struct Case { uint8_t asked, step; };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{16, 16}, Case{40, 16}, Case{255, 16}}) {
    SetSpriteStep(c.asked);
    EXPECT_EQ(SpriteStep, c.step) << int{c.asked};
  }
  Sprite s{};
  s.height = 30;
  for (const Case& c : {Case{0, 1}, Case{12, 12}, Case{30, 30}, Case{200, 30}}) {
    SetSpriteRows(c.asked, s);
    EXPECT_EQ(s.shownRows, c.step) << int{c.asked};
  }
}

TEST(EngineCopy, CopyBackwardMovesARowUpInPlace) {
  std::vector<uint8_t> row = spritecheck::Counting(24);
  const std::vector<uint8_t> original = row;
  // Destination comes first, then source; a count of zero or below must copy nothing.
  CopyBackward(row.data() + 5, row.data(), 0);
  CopyBackward(row.data() + 5, row.data(), -3);
  EXPECT_EQ(row, original);
  // 19 is 24 - 5, so the copy ends exactly at the row's last byte. The ranges overlap: copying
  // upward from the first byte would overwrite byte 5 before it is read and repeat the first five
  // bytes.
  CopyBackward(row.data() + 5, row.data(), 19);
  EXPECT_TRUE(std::equal(original.begin(), original.begin() + 19, row.begin() + 5));
  EXPECT_TRUE(std::equal(original.begin(), original.begin() + 5, row.begin()));
}

}  // namespace
