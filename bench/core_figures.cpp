// Lines and circles of the graphics core, per pixel drawn, beside memset of as
// many bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "core_graphics.h"
#include "zelmora/core/figure_walks.h"

namespace {

int64_t LinePixels() {
  int64_t pixels = 0;
  for (const corebench::Segment& s : corebench::RandomLines()) pixels += std::max(std::abs(s.dx), std::abs(s.dy)) + 1;
  return pixels;
}

// Pixels a figure sets, counted on a cleared screen.
template <typename Draw>
int64_t PixelsOf(Draw draw) {
  corebench::EnsureGraphics();
  ClearScreen(0);
  DrawColor = 1;
  draw();
  std::vector<uint8_t> row(640);
  int64_t lit = 0;
  for (int16_t y = 0; y < 480; ++y) {
    GetSpan(row.data(), 0, y, 640);
    lit += std::count(row.begin(), row.end(), 1);
  }
  return lit;
}

void BM_RandomLines(benchmark::State& state) {
  corebench::EnsureGraphics();
  for (auto _ : state) {
    for (const corebench::Segment& s : corebench::RandomLines()) Line(s.x, s.y, s.dx, s.dy);
    ++DrawColor;
  }
  state.SetItemsProcessed(state.iterations() * LinePixels());
}
BENCHMARK(BM_RandomLines);

// Offsets into a 640-wide buffer of every pixel the lines store, in their order.
struct Recorder {
  std::vector<uint32_t>* offsets;
  struct Row {
    std::vector<uint32_t>* offsets;
    int32_t y;
    void Pixel(int32_t x, uint8_t) const { offsets->push_back(static_cast<uint32_t>(y * 640 + x)); }
  };
  Row Row(int32_t y) const { return {offsets, y}; }
};

// The limit of the lines: a plain byte store at each pixel they set.
void BM_StoreLinePixels(benchmark::State& state) {
  std::vector<uint32_t> offsets;
  for (const corebench::Segment& s : corebench::RandomLines()) zelmora::core::WalkLine(Recorder{&offsets}, s.x, s.y, s.dx, s.dy, 0);
  corebench::LineBuffer screen(640 * 480);
  uint8_t colour = 0;
  for (auto _ : state) {
    for (uint32_t at : offsets) screen[at] = colour;
    ++colour;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * LinePixels());
}
BENCHMARK(BM_StoreLinePixels);

void BM_MemsetLinePixels(benchmark::State& state) {
  corebench::LineBuffer bytes(LinePixels());
  for (auto _ : state) {
    std::memset(bytes.data(), 255, bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_MemsetLinePixels);

void BM_Circle(benchmark::State& state) {
  const int16_t r = static_cast<int16_t>(state.range(0));
  const int64_t pixels = PixelsOf([r] { Circle(320, 240, r); });
  for (auto _ : state) Circle(320, 240, r);
  state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(BM_Circle)->Arg(50)->Arg(200);

void BM_FillCircle(benchmark::State& state) {
  const int16_t r = static_cast<int16_t>(state.range(0));
  const int64_t pixels = PixelsOf([r] { FillCircle(320, 240, r); });
  for (auto _ : state) FillCircle(320, 240, r);
  state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(BM_FillCircle)->Arg(50)->Arg(200);

// The limit for a figure: memset of as many bytes as it sets.
void BM_MemsetFigure(benchmark::State& state) {
  const int16_t r = static_cast<int16_t>(state.range(1));
  const int64_t pixels = state.range(0) == 0 ? PixelsOf([r] { Circle(320, 240, r); })
                                             : PixelsOf([r] { FillCircle(320, 240, r); });
  corebench::LineBuffer bytes(pixels);
  for (auto _ : state) {
    std::memset(bytes.data(), 255, bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(BM_MemsetFigure)->ArgNames({"filled", "r"})->Args({0, 50})->Args({0, 200})->Args({1, 50})->Args({1, 200});

// The limit of a filled circle: one memset per row of its spans, read back from
// the screen, at their places in a 640 x 480 buffer.
void BM_MemsetCircleSpans(benchmark::State& state) {
  const int16_t r = static_cast<int16_t>(state.range(0));
  PixelsOf([r] { FillCircle(320, 240, r); });
  struct Span {
    std::size_t at, n;
  };
  std::vector<Span> spans;
  std::vector<uint8_t> row(640);
  int64_t pixels = 0;
  for (int16_t y = 0; y < 480; ++y) {
    GetSpan(row.data(), 0, y, 640);
    const auto first = std::find(row.begin(), row.end(), 1);
    if (first == row.end()) continue;
    const auto last = std::find(row.rbegin(), row.rend(), 1).base();
    spans.push_back({static_cast<std::size_t>(y) * 640 + (first - row.begin()), static_cast<std::size_t>(last - first)});
    pixels += last - first;
  }
  corebench::LineBuffer screen(640 * 480);
  uint8_t colour = 0;
  for (auto _ : state) {
    for (const Span& s : spans) std::memset(screen.data() + s.at, colour, s.n);
    ++colour;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(BM_MemsetCircleSpans)->Arg(50)->Arg(200);

}  // namespace
