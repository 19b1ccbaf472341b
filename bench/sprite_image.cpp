// Opaque puts of whole rows and the doubled put, beside memcpy/memset of the same
// bytes into a plain 640 x 480 buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core_graphics.h"
#include "sprite_sprites.h"

namespace {

void BM_PutImage(benchmark::State& state) {
  corebench::EnsureGraphics();
  const auto w = static_cast<uint16_t>(state.range(0));
  const auto h = static_cast<uint8_t>(state.range(1));
  Sprite s = spritebench::MakeSprite(w, h, spritebench::Opaque(uint32_t{w} * h));
  // At y = 103 the 64-row sprite lies in bank 1; the 200-row one crosses the boundary of row 204.
  for (auto _ : state) PutImage(0, 100, 103, s);
  state.SetBytesProcessed(state.iterations() * w * h);
  FreeSprite(s);
}
BENCHMARK(BM_PutImage)->Args({64, 64})->Args({256, 200});

void BM_MemcpyRows(benchmark::State& state) {
  const auto w = static_cast<std::size_t>(state.range(0));
  const auto h = static_cast<std::size_t>(state.range(1));
  const std::vector<uint8_t> src = spritebench::Opaque(w * h);
  corebench::LineBuffer screen(640 * 480);
  for (auto _ : state) {
    for (std::size_t r = 0; r < h; ++r) std::memcpy(screen.data() + (103 + r) * 640 + 100, src.data() + r * w, w);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_MemcpyRows)->Args({64, 64})->Args({256, 200});

void BM_PutImageZoom2_160x100(benchmark::State& state) {
  corebench::EnsureGraphics();
  Sprite s = spritebench::MakeSprite(160, 100, spritebench::Opaque(160 * 100));
  // Its 200 rows cross the boundaries of rows 204 and 307 (the per-pixel path).
  for (auto _ : state) PutImageZoom(2, 100, 150, s);
  state.SetBytesProcessed(state.iterations() * 320 * 200);
  FreeSprite(s);
}
BENCHMARK(BM_PutImageZoom2_160x100);

// The limit of the doubled put: its 200 rows of 320 bytes written once each.
void BM_Memset320x200(benchmark::State& state) {
  corebench::LineBuffer screen(640 * 480);
  for (auto _ : state) {
    for (std::size_t r = 0; r < 200; ++r) std::memset(screen.data() + (150 + r) * 640 + 100, static_cast<int>(r), 320);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 320 * 200);
}
BENCHMARK(BM_Memset320x200);

}  // namespace
