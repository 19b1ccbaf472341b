// Fills of the graphics core beside memset of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core_graphics.h"

namespace {

constexpr std::size_t kScreenBytes = 640 * 480;

void BM_ClearScreen(benchmark::State& state) {
  corebench::EnsureGraphics();
  uint8_t colour = 0;
  for (auto _ : state) ClearScreen(colour++);
  state.SetBytesProcessed(state.iterations() * kScreenBytes);
}
BENCHMARK(BM_ClearScreen);

void BM_Bar640x480(benchmark::State& state) {
  corebench::EnsureGraphics();
  for (auto _ : state) {
    Bar(0, 0, 640, 480);
    ++DrawColor;
  }
  state.SetBytesProcessed(state.iterations() * kScreenBytes);
}
BENCHMARK(BM_Bar640x480);

void BM_MemsetScreen(benchmark::State& state) {
  std::vector<uint8_t> screen(kScreenBytes);
  uint8_t colour = 0;
  for (auto _ : state) {
    std::memset(screen.data(), colour++, screen.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kScreenBytes);
}
BENCHMARK(BM_MemsetScreen);

void BM_HLine640(benchmark::State& state) {
  corebench::EnsureGraphics();
  int16_t y = 0;
  for (auto _ : state) {
    HLine(0, y, 640);
    y = static_cast<int16_t>((y + 1) % 480);
  }
  state.SetBytesProcessed(state.iterations() * 640);
}
BENCHMARK(BM_HLine640);

void BM_Memset640(benchmark::State& state) {
  std::vector<uint8_t> screen(kScreenBytes);
  std::size_t y = 0;
  for (auto _ : state) {
    std::memset(screen.data() + y * 640, 255, 640);
    benchmark::ClobberMemory();
    y = (y + 1) % 480;
  }
  state.SetBytesProcessed(state.iterations() * 640);
}
BENCHMARK(BM_Memset640);

}  // namespace
