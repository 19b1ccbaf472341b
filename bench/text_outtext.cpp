// OutText of a 60-character line, transparent and opaque, beside its limits:
// plain byte stores of the line's ink pixels (transparent), memset of the rows of
// screen that the line covers (opaque: 14 rows of 60 cells of 9 pixels).
#include <benchmark/benchmark.h>

#include <cstdint>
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
  corebench::LineBuffer screen(640 * 480);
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

// Offsets into a 640-wide buffer of the line's ink pixels drawn from the top row,
// read back from a cleared screen.
std::vector<uint32_t> InkOffsets() {
  corebench::EnsureGraphics();
  ClearScreen(0);
  DrawColor = 1;
  TextOpaque = 0;
  TextX = 3;
  TextY = 0;
  OutText(kLine);
  std::vector<uint32_t> offsets;
  std::vector<uint8_t> row(640);
  for (int16_t y = 0; y < 14; ++y) {
    GetSpan(row.data(), 0, y, 640);
    for (uint32_t x = 0; x < 640; ++x) {
      if (row[x] == 1) offsets.push_back(static_cast<uint32_t>(y) * 640 + x);
    }
  }
  return offsets;
}

// The transparent line's limit: a plain byte store at each of its ink pixels, the
// line moved down as in RunOutText.
void BM_StoreTextInk(benchmark::State& state) {
  const std::vector<uint32_t> offsets = InkOffsets();
  corebench::LineBuffer screen(640 * 480);
  uint32_t y = 0;
  uint8_t colour = 0;
  for (auto _ : state) {
    uint8_t* top = screen.data() + y * 640;
    for (uint32_t at : offsets) top[at] = colour;
    ++colour;
    benchmark::ClobberMemory();
    y = (y + 14) % (480 - 14);
  }
  state.SetBytesProcessed(state.iterations() * kRowBytes * 14);
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_StoreTextInk);

}  // namespace
