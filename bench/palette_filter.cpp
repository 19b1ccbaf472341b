// The smoothing filter: the table built from nothing (32,895 MatchColor calls and
// the file written) beside a plain loop of 32,895 x 256 weighted distances, and a
// 160 x 100 sprite drawn at double size beside memset of the 320 x 200 pixels it
// covers. The nearest colour of each of 256 entries beside 256 plain loops of 256
// weighted distances.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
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
  corebench::LineBuffer screen(640 * 480);
  for (auto _ : state) {
    for (std::size_t r = 0; r < 198; ++r) std::memset(screen.data() + (150 + r) * 640 + 100, static_cast<int>(r), corebench::Unseen(320));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 320 * 198);
}
BENCHMARK(BM_Memset320x198);


// The lowest index of the smallest 4|dR| + 2|dG| + |dB| from (r, g, b) over the
// 256 entries of `palette`: the plain loop.
int PlainNearest(int r, int g, int b, const uint8_t* palette) {
  int best = INT32_MAX, found = 0;
  for (int e = 0; e < 256; ++e) {
    const uint8_t* c = palette + 3 * e;
    const int d = 4 * std::abs(c[0] - r) + 2 * std::abs(c[1] - g) + std::abs(c[2] - b);
    if (d < best) best = d, found = e;
  }
  return found;
}

// The limit of the filter's build: every pair's average against every entry.
void BM_PlainFilterDistances(benchmark::State& state) {
  corebench::EnsureGraphics();
  for (auto _ : state) {
    int sum = 0;
    for (int j = 0; j < 255; ++j) {
      for (int e = j; e < 256; ++e) {
        const uint8_t* ce = LibraryPalette + 3 * e;
        const uint8_t* cj = LibraryPalette + 3 * j;
        sum += PlainNearest((ce[0] + cj[0]) >> 1, (ce[1] + cj[1]) >> 1, (ce[2] + cj[2]) >> 1, LibraryPalette);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainFilterDistances)->Unit(benchmark::kMillisecond);

void BM_NearestColor256(benchmark::State& state) {
  corebench::EnsureGraphics();
  const std::vector<uint8_t> palette = corebench::RandomPalette();
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < 256; ++i) sum += NearestColor(static_cast<uint8_t>(i), palette.data());
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_NearestColor256);

void BM_PlainNearest256(benchmark::State& state) {
  corebench::EnsureGraphics();
  const std::vector<uint8_t> palette = corebench::RandomPalette();
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < 256; ++i) {
      const uint8_t* c = palette.data() + 3 * i;
      sum += PlainNearest(c[0], c[1], c[2], LibraryPalette);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainNearest256);

}  // namespace
