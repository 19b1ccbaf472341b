// Row copies and single pixels of the graphics core beside memcpy and memset of
// the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "core_graphics.h"

namespace {

void BM_PutSpan640(benchmark::State& state) {
  corebench::EnsureGraphics();
  corebench::LineBuffer row(640, 7);
  int16_t y = 0;
  for (auto _ : state) {
    PutSpan(0, y, row.data(), 640);
    y = static_cast<int16_t>((y + 1) % 480);
  }
  state.SetBytesProcessed(state.iterations() * 640);
}
BENCHMARK(BM_PutSpan640);

void BM_Memcpy640(benchmark::State& state) {
  corebench::LineBuffer row(640, 7), screen(640 * 480);
  std::size_t y = 0;
  for (auto _ : state) {
    std::memcpy(screen.data() + y * 640, row.data(), corebench::Unseen(640));
    benchmark::ClobberMemory();
    y = (y + 1) % 480;
  }
  state.SetBytesProcessed(state.iterations() * 640);
}
BENCHMARK(BM_Memcpy640);

// The same memcpy into the emulated card's memory, the rows PutSpan640 copies to:
// what a row costs there before any bank logic.
void BM_Memcpy640Card(benchmark::State& state) {
  corebench::EnsureGraphics();
  corebench::LineBuffer row(640, 7);
  std::size_t y = 0;
  for (auto _ : state) {
    std::memcpy(pc::VideoMemory() + y * 640, row.data(), corebench::Unseen(640));
    benchmark::ClobberMemory();
    y = (y + 1) % 480;
  }
  state.SetBytesProcessed(state.iterations() * 640);
}
BENCHMARK(BM_Memcpy640Card);

// One row of 640 pixels, each its own PutPixel; items are pixels.
void BM_PutPixel(benchmark::State& state) {
  corebench::EnsureGraphics();
  int16_t y = 0;
  for (auto _ : state) {
    for (int16_t x = 0; x < 640; ++x) PutPixel(x, y);
    y = static_cast<int16_t>((y + 1) % 480);
  }
  state.SetItemsProcessed(state.iterations() * 640);
}
BENCHMARK(BM_PutPixel);

void BM_PutPixelScattered(benchmark::State& state) {
  corebench::EnsureGraphics();
  for (auto _ : state) {
    for (const auto& [x, y] : corebench::ScatteredPlaces()) PutPixel(x, y);
    ++DrawColor;
  }
  state.SetItemsProcessed(state.iterations() * corebench::ScatteredPlaces().size());
}
BENCHMARK(BM_PutPixelScattered)->Unit(benchmark::kMillisecond);

// What the window moves of the scattered pixels cost: the same columns on rows of
// bank 0 only (no pixel moves the window), and on rows of banks 0 and 1 in turn
// (every pixel moves it, the same way each time, so no move is mispredicted).
void BM_PutPixelScatteredBanks(benchmark::State& state) {
  corebench::EnsureGraphics();
  static const auto inOneBank = [] {
    auto places = corebench::ScatteredPlaces();
    for (auto& p : places) p.second = static_cast<int16_t>(p.second % 100);  // rows 0-99: bank 0
    return places;
  }();
  static const auto alternating = [] {
    auto places = inOneBank;
    for (std::size_t i = 1; i < places.size(); i += 2) places[i].second += 103;  // rows 103-202: bank 1
    return places;
  }();
  const auto& places = state.range(0) == 0 ? inOneBank : alternating;
  for (auto _ : state) {
    for (const auto& [x, y] : places) PutPixel(x, y);
    ++DrawColor;
  }
  state.SetItemsProcessed(state.iterations() * places.size());
}
BENCHMARK(BM_PutPixelScatteredBanks)->ArgName("moves")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Its limit: a plain byte store at each of the same places of a 640 x 480 buffer.
void BM_StoreScattered(benchmark::State& state) {
  corebench::LineBuffer screen(640 * 480);
  uint8_t colour = 0;
  for (auto _ : state) {
    for (const auto& [x, y] : corebench::ScatteredPlaces()) screen[static_cast<std::size_t>(y) * 640 + x] = colour;
    ++colour;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * corebench::ScatteredPlaces().size());
}
BENCHMARK(BM_StoreScattered)->Unit(benchmark::kMillisecond);

void BM_MemsetPixels640(benchmark::State& state) {
  corebench::LineBuffer screen(640 * 480);
  std::size_t y = 0;
  for (auto _ : state) {
    std::memset(screen.data() + y * 640, 255, corebench::Unseen(640));
    benchmark::ClobberMemory();
    y = (y + 1) % 480;
  }
  state.SetItemsProcessed(state.iterations() * 640);
}
BENCHMARK(BM_MemsetPixels640);

}  // namespace
