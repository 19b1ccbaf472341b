// A size-32 isometric tile (32 rows, 1,024 bytes) beside memcpy of the same rows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core_graphics.h"
#include "sprite_sprites.h"

namespace {

void BM_PutTile32(benchmark::State& state) {
  corebench::EnsureGraphics();
  Sprite tile = spritebench::MakeSprite(32, 32, spritebench::Opaque(32 * 32));
  for (auto _ : state) PutTile(0, 300, 110, tile);  // rows 110..141, all in bank 1
  // The tile's rows add up to 32 * 32 bytes, the size of the plane it is made from.
  state.SetBytesProcessed(state.iterations() * 32 * 32);
  FreeSprite(tile);
}
BENCHMARK(BM_PutTile32);

void BM_MemcpyTileRows32(benchmark::State& state) {
  const std::vector<uint8_t> src = spritebench::Opaque(32 * 32);
  corebench::LineBuffer screen(640 * 480);
  for (auto _ : state) {
    std::size_t from = 0;
    for (int row = 0; row < 32; ++row) {
      // half runs 0 to 15 and back to 0, so the lengths sum to 2 * (2 + 6 + ... + 62) = 1,024 and
      // from ends exactly at the end of src.
      const int half = row < 16 ? row : 31 - row;  // rows 2, 6, ... 62, 62, ... 6, 2
      const std::size_t n = 4 * half + 2;
      // Starting 2 * half further left keeps the rows centred: row 0 covers columns 300..301, row
      // 15 columns 270..331.
      std::memcpy(screen.data() + (110 + row) * 640 + 300 - 2 * half, src.data() + from, n);
      from += n;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 32 * 32);
}
BENCHMARK(BM_MemcpyTileRows32);

}  // namespace
