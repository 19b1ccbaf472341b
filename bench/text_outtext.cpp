// OutText of a 60-character line, transparent and opaque, beside memset of the
// rows of screen that the line covers (14 rows of 60 cells of 9 pixels).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core_graphics.h"
#include "zelmora/zelmora.h"

namespace {

constexpr char kLine[] = "ZX 123 ZY 45 RX 6 RY 78 The quick brown fox jumps over it!!!";
static_assert(sizeof(kLine) - 1 == 60);
constexpr int kRowBytes = 60 * 9;

// Each line one cell lower than the last, so that rows inside banks and rows that
// cross a bank boundary both come up.
void RunOutText(benchmark::State& state, uint8_t opaque) {
  corebench::EnsureGraphics();
  RetraceSync = 0;
  TextOpaque = opaque;
  BackColor = 3;
  int16_t y = 0;
  for (auto _ : state) {
    TextX = 3;
    TextY = y;
    OutText(kLine);
    y = static_cast<int16_t>((y + 14) % (480 - 14));
  }
  state.SetBytesProcessed(state.iterations() * kRowBytes * 14);
  state.SetItemsProcessed(state.iterations() * 60);
}

void BM_OutText60Transparent(benchmark::State& state) { RunOutText(state, 0); }
BENCHMARK(BM_OutText60Transparent);

void BM_OutText60Opaque(benchmark::State& state) { RunOutText(state, 1); }
BENCHMARK(BM_OutText60Opaque);

void BM_MemsetTextRows(benchmark::State& state) {
  std::vector<uint8_t> screen(640 * 480);
  std::size_t y = 0;
  for (auto _ : state) {
    for (std::size_t row = 0; row < 14; ++row) std::memset(screen.data() + (y + row) * 640 + 3, 255, kRowBytes);
    benchmark::ClobberMemory();
    y = (y + 14) % (480 - 14);
  }
  state.SetBytesProcessed(state.iterations() * kRowBytes * 14);
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_MemsetTextRows);

}  // namespace
