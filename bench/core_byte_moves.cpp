// The leaf of byte moves the walks store with, beside memcpy and memset of the
// same runs: runs of mixed lengths, as a run table or a figure's rows give them,
// each to its own place in a 64 KB window, and the rows of a size-24 tile.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "core_graphics.h"
#include "zelmora/core/byte_moves.h"

namespace {

struct Run {
  uint32_t at, from, len;
};

constexpr uint32_t kWindow = 64 * 1024;
constexpr uint32_t kSource = 4096;

// 4,096 runs of lengths from low to high, each at its own place, the same in every run.
const std::vector<Run>& Runs(uint32_t low, uint32_t high) {
  static std::vector<std::pair<std::pair<uint32_t, uint32_t>, std::vector<Run>>> made;
  for (const auto& [key, runs] : made) {
    if (key == std::make_pair(low, high)) return runs;
  }
  std::mt19937 random(low * 1000 + high);
  std::vector<Run> runs(4096);
  for (Run& run : runs) {
    run.len = low + random() % (high - low + 1);
    run.at = random() % (kWindow - run.len);
    run.from = random() % (kSource - run.len);
  }
  made.push_back({{low, high}, std::move(runs)});
  return made.back().second;
}

uint32_t RunBytes(const std::vector<Run>& runs) {
  uint32_t bytes = 0;
  for (const Run& run : runs) bytes += run.len;
  return bytes;
}

// move(dst, src, len) for every run of the argument's lengths; bytes are the runs'.
template <typename Move>
void MoveRuns(benchmark::State& state, Move move) {
  const auto& runs = Runs(static_cast<uint32_t>(state.range(0)), static_cast<uint32_t>(state.range(1)));
  corebench::LineBuffer window(kWindow), source(kSource, 7);
  for (auto _ : state) {
    for (const Run& run : runs) move(window.data() + run.at, source.data() + run.from, run.len);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * RunBytes(runs));
}

#define RUN_LENGTHS ArgNames({"low", "high"})->Args({1, 8})->Args({9, 64})->Args({65, 255})

void BM_CopyBytesRuns(benchmark::State& state) { MoveRuns(state, zelmora::core::CopyBytes); }
BENCHMARK(BM_CopyBytesRuns)->RUN_LENGTHS;

void BM_CopyRunRuns(benchmark::State& state) { MoveRuns(state, zelmora::core::CopyRun); }
BENCHMARK(BM_CopyRunRuns)->RUN_LENGTHS;

void BM_MemcpyRuns(benchmark::State& state) {
  MoveRuns(state, [](uint8_t* dst, const uint8_t* src, uint32_t n) { std::memcpy(dst, src, corebench::Unseen(n)); });
}
BENCHMARK(BM_MemcpyRuns)->RUN_LENGTHS;

void BM_FillBytesRuns(benchmark::State& state) {
  MoveRuns(state, [](uint8_t* dst, const uint8_t* src, uint32_t n) { zelmora::core::FillBytes(dst, *src, n); });
}
BENCHMARK(BM_FillBytesRuns)->RUN_LENGTHS;

void BM_MemsetRuns(benchmark::State& state) {
  MoveRuns(state, [](uint8_t* dst, const uint8_t* src, uint32_t n) { std::memset(dst, *src, corebench::Unseen(n)); });
}
BENCHMARK(BM_MemsetRuns)->RUN_LENGTHS;

// The rows of a size-24 diamond, 2, 6, ... 46 and back, each length known when
// compiling, into rows 640 bytes apart; bytes are the rows'.
template <typename Move>
void MoveTileRows(benchmark::State& state, Move move) {
  corebench::LineBuffer window(kWindow), source(kSource, 7);
  constexpr uint32_t kRowBytes = [] {
    uint32_t bytes = 0;
    for (uint32_t r = 0; r < 24; ++r) bytes += 4 * (r < 12 ? r : 23 - r) + 2;
    return bytes;
  }();
  uint32_t place = 0;
  for (auto _ : state) {
    uint8_t* const dst = window.data() + place;
    [&]<uint32_t... R>(std::integer_sequence<uint32_t, R...>) {
      (move(dst + 640 * R, source.data() + 48 * R, std::integral_constant<uint32_t, 4 * (R < 12 ? R : 23 - R) + 2>{}),
       ...);
    }(std::make_integer_sequence<uint32_t, 24>{});
    benchmark::ClobberMemory();
    place = (place + 8) % (kWindow - 24 * 640);
  }
  state.SetBytesProcessed(state.iterations() * kRowBytes);
}

void BM_MoveKnownRowTile24(benchmark::State& state) {
  MoveTileRows(state, [](uint8_t* dst, const uint8_t* src, auto n) { zelmora::core::MoveKnownRow(dst, src, n); });
}
BENCHMARK(BM_MoveKnownRowTile24);

void BM_MemcpyTileRows24(benchmark::State& state) {
  MoveTileRows(state, [](uint8_t* dst, const uint8_t* src, auto n) { std::memcpy(dst, src, corebench::Unseen(n)); });
}
BENCHMARK(BM_MemcpyTileRows24);

}  // namespace
