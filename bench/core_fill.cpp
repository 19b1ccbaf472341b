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

// A 100 x 100 bar across the boundary of row 102.
void BM_Bar100x100(benchmark::State& state) {
  corebench::EnsureGraphics();
  for (auto _ : state) {
    Bar(200, 60, 100, 100);
    ++DrawColor;
  }
  state.SetBytesProcessed(state.iterations() * 100 * 100);
}
BENCHMARK(BM_Bar100x100);

// The limit of a bar: one memset per row of a 640-wide buffer, at the bar's place.
void BM_MemsetBarRows(benchmark::State& state) {
  const auto x = static_cast<std::size_t>(state.range(0)), y = static_cast<std::size_t>(state.range(1));
  const auto w = static_cast<std::size_t>(state.range(2)), h = static_cast<std::size_t>(state.range(3));
  corebench::LineBuffer screen(kScreenBytes);
  uint8_t colour = 0;
  for (auto _ : state) {
    for (std::size_t r = 0; r < h; ++r) std::memset(screen.data() + (y + r) * 640 + x, colour, w);
    ++colour;
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_MemsetBarRows)->ArgNames({"x", "y", "w", "h"})->Args({0, 0, 640, 480})->Args({200, 60, 100, 100});

// A column of 480 pixels, the whole height, crossing every bank.
void BM_VLine480(benchmark::State& state) {
  corebench::EnsureGraphics();
  int16_t x = 0;
  for (auto _ : state) {
    VLine(x, 0, 480);
    x = static_cast<int16_t>((x + 1) % 640);
  }
  state.SetItemsProcessed(state.iterations() * 480);
}
BENCHMARK(BM_VLine480);

// The limit of a column: 480 plain byte stores 640 bytes apart.
void BM_StoreColumn480(benchmark::State& state) {
  std::vector<uint8_t> screen(kScreenBytes);
  std::size_t x = 0;
  for (auto _ : state) {
    uint8_t* p = screen.data() + x;
    for (int y = 0; y < 480; ++y, p += 640) *p = 255;
    benchmark::ClobberMemory();
    x = (x + 1) % 640;
  }
  state.SetItemsProcessed(state.iterations() * 480);
}
BENCHMARK(BM_StoreColumn480);

void BM_MemsetScreen(benchmark::State& state) {
  corebench::LineBuffer screen(kScreenBytes);
  uint8_t colour = 0;
  for (auto _ : state) {
    std::memset(screen.data(), colour++, kScreenBytes);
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
  corebench::LineBuffer screen(kScreenBytes);
  std::size_t y = 0;
  for (auto _ : state) {
    std::memset(screen.data() + y * 640, 255, corebench::Unseen(640));
    benchmark::ClobberMemory();
    y = (y + 1) % 480;
  }
  state.SetBytesProcessed(state.iterations() * 640);
}
BENCHMARK(BM_Memset640);
// The same memset into the emulated card's memory, the rows HLine640 fills: what
// a row costs there before any bank logic.
void BM_Memset640Card(benchmark::State& state) {
  corebench::EnsureGraphics();
  std::size_t y = 0;
  uint8_t* const memory = pc::VideoMemory();
  for (auto _ : state) {
    std::memset(memory + y * 640, 255, corebench::Unseen(640));
    benchmark::ClobberMemory();
    y = (y + 1) % 480;
  }
  state.SetBytesProcessed(state.iterations() * 640);
}
BENCHMARK(BM_Memset640Card);

// The limit's memset with the buffer's address read from memory for every row, as
// any routine that finds its row from state a program may change must read it:
// what one load on the way to the stores costs a row of 640.
void BM_Memset640Loaded(benchmark::State& state) {
  corebench::LineBuffer screen(kScreenBytes);
  uint8_t* base = screen.data();
  benchmark::DoNotOptimize(&base);  // the clobber below makes every row read it again
  std::size_t y = 0;
  for (auto _ : state) {
    std::memset(base + y * 640, 255, corebench::Unseen(640));
    benchmark::ClobberMemory();
    y = (y + 1) % 480;
  }
  state.SetBytesProcessed(state.iterations() * 640);
}
BENCHMARK(BM_Memset640Loaded);

}  // namespace
