// The moving things: one engine step of a 64 x 64 sprite in each direction beside
// memcpy of the bytes it writes, one ticker step beside memmove of its rows, and
// a MouseUpdate that redraws the cursor beside memcpy of the cursor's rectangle.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core_graphics.h"
#include "sprite_sprites.h"

namespace {

constexpr int kSize = 64;
constexpr uint8_t kStep = 2;
constexpr uint8_t kCommands[] = {SpriteRight, SpriteLeft, SpriteDown, SpriteUp};
const char* const kDirections = "right_left_down_up";

bool Across(uint8_t command) { return command == SpriteRight || command == SpriteLeft; }

// Bytes one step writes: the composed rectangle and the strip it uncovers.
int64_t StepBytes(uint8_t command) { return Across(command) ? kSize * (kSize + kStep) : (kSize + kStep) * kSize; }

// Where a run of steps in `command`'s direction starts: the far side of the
// screen, rows in several banks.
void Start(uint8_t command, int16_t& x, int16_t& y) {
  x = command == SpriteLeft ? 640 - kSize : command == SpriteRight ? 0 : 288;
  y = command == SpriteUp ? 480 - kSize : command == SpriteDown ? 0 : 120;
}

void BM_EngineStep(benchmark::State& state) {
  corebench::EnsureGraphics();
  RetraceSync = 0;
  SetSpriteStep(kStep);
  const uint8_t command = kCommands[state.range(0)];
  Sprite image = spritebench::MakeSprite(kSize, kSize, spritebench::Diamond64());
  Sprite back{};
  int16_t x, y;
  Start(command, x, y);
  InitSprite(x, y, image, back);
  for (auto _ : state) {
    if (MoveSprite(command, image, back) != 0) {
      // At the edge: back to the start, untimed.
      state.PauseTiming();
      MoveSprite(SpriteRestore, image, back);
      back.x = x;
      back.y = y;
      MoveSprite(SpriteRegrab, image, back);
      state.ResumeTiming();
    }
  }
  state.SetBytesProcessed(state.iterations() * StepBytes(command));
  MoveSprite(SpriteRestore, image, back);
  FreeSprite(image);
  FreeSprite(back);
}
BENCHMARK(BM_EngineStep)->DenseRange(0, 3)->ArgName(kDirections);

void BM_MemcpyStepBytes(benchmark::State& state) {
  const uint8_t command = kCommands[state.range(0)];
  const int rows = Across(command) ? kSize : kSize + kStep;
  const int width = Across(command) ? kSize + kStep : kSize;
  corebench::LineBuffer screen(640 * 480);
  std::vector<uint8_t> rect(static_cast<std::size_t>(rows) * width, 9);
  for (auto _ : state) {
    for (int r = 0; r < rows; ++r) std::memcpy(screen.data() + (120 + r) * 640 + 288, rect.data() + r * width, width);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * StepBytes(command));
}
BENCHMARK(BM_MemcpyStepBytes)->DenseRange(0, 3)->ArgName(kDirections);

void BM_ScrollingTxt(benchmark::State& state) {
  corebench::EnsureGraphics();
  RetraceSync = 0;
  SetSpriteStep(kStep);
  SetScrollTxt(0, 460, 640, "A ticker of the whole screen's width, running on and on... \xFF");
  for (auto _ : state) ScrollingTxt();
  state.SetBytesProcessed(state.iterations() * 640 * 14);
  KillScroll();
}
BENCHMARK(BM_ScrollingTxt);

// The limit: each of the 14 rows moved left by the step in place.
void BM_MemmoveTickerRows(benchmark::State& state) {
  corebench::LineBuffer screen(640 * 480, 5);
  for (auto _ : state) {
    for (int r = 0; r < 14; ++r) {
      uint8_t* row = screen.data() + (460 + r) * 640;
      std::memmove(row, row + kStep, corebench::Unseen(640 - kStep));
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 640 * 14);
}
BENCHMARK(BM_MemmoveTickerRows);

// A front end with no input to give and no end: the headless one would end the
// program after its many empty mouse polls.
class Idle final : public pc::Frontend {
 public:
  void OnPoll(pc::Poll) override {}
  uint64_t NowMicros() override { return now_; }
  void Sleep(uint64_t micros) override { now_ += micros; }

 private:
  uint64_t now_ = 0;
};

void BM_MouseUpdateRedraw(benchmark::State& state) {
  corebench::EnsureGraphics();
  Idle idle;
  pc::SetFrontend(&idle);
  MouseShow();
  for (auto _ : state) {
    ScreenDirty = 1;  // as after any drawing: erase, save the background, draw
    benchmark::DoNotOptimize(MouseUpdate());
  }
  state.SetBytesProcessed(state.iterations() * MouseWidth * MouseHeight);
  MouseHide();
  pc::SetFrontend(nullptr);
}
BENCHMARK(BM_MouseUpdateRedraw);

// The limit: the cursor's rectangle read once and written once.
void BM_MemcpyCursorRect(benchmark::State& state) {
  corebench::LineBuffer screen(640 * 480, 5);
  std::vector<uint8_t> saved(MouseWidth * MouseHeight);
  for (auto _ : state) {
    for (int r = 0; r < MouseHeight; ++r) {
      std::memcpy(saved.data() + r * MouseWidth, screen.data() + (200 + r) * 640 + 300, MouseWidth);
      std::memcpy(screen.data() + (200 + r) * 640 + 300, CursorImage + r * MouseWidth, MouseWidth);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * MouseWidth * MouseHeight);
}
BENCHMARK(BM_MemcpyCursorRect);

}  // namespace
