// The smoothing filter: the table built from nothing (32,895 MatchColor calls and
// the file written) beside memset of its 64 KB, and a 160 x 100 sprite drawn at
// double size beside memset of the 320 x 200 pixels it covers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core_graphics.h"
#include "sprite_sprites.h"

namespace {

void BM_InitFilterWithNoFile(benchmark::State& state) {
  corebench::EnsureGraphics();
  FilterFileName = "bench_filter.ovl";
  for (auto _ : state) {
    FreeFilter();
    std::remove(FilterFileName);
    benchmark::DoNotOptimize(InitFilter());
  }
  FreeFilter();
  std::remove(FilterFileName);
}
BENCHMARK(BM_InitFilterWithNoFile)->Unit(benchmark::kMillisecond);

void BM_Memset65536(benchmark::State& state) {
  std::vector<uint8_t> table(65536);
  for (auto _ : state) {
    std::memset(table.data(), 9, table.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 65536);
}
BENCHMARK(BM_Memset65536);

void BM_PutImageFilter2x_160x100(benchmark::State& state) {
  corebench::EnsureGraphics();
  FilterFileName = "bench_filter.ovl";
  InitFilter();
  Sprite s = spritebench::MakeSprite(160, 100, spritebench::Opaque(160 * 100));
  // Its 198 rows cross the boundaries of rows 204 and 307.
  for (auto _ : state) PutImageFilter2x(0, 100, 150, s);
  state.SetBytesProcessed(state.iterations() * 320 * 198);
  FreeSprite(s);
  FreeFilter();
  std::remove(FilterFileName);
}
BENCHMARK(BM_PutImageFilter2x_160x100);

// The limit of the doubled put: its 198 rows of 320 bytes written once each.
void BM_Memset320x198(benchmark::State& state) {
  std::vector<uint8_t> screen(640 * 480);
  for (auto _ : state) {
    for (std::size_t r = 0; r < 198; ++r) std::memset(screen.data() + (150 + r) * 640 + 100, static_cast<int>(r), 320);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 320 * 198);
}
BENCHMARK(BM_Memset320x198);

}  // namespace
