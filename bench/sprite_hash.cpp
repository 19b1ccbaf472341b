// Transparent puts through the hash table and the table build, beside memcpy of
// just the opaque runs into a plain 640 x 480 buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core_graphics.h"
#include "sprite_sprites.h"

namespace {

struct Shape {
  uint16_t w;
  uint8_t h;
  std::vector<uint8_t> (*pixels)();
};
const Shape kShapes[] = {{64, 64, spritebench::Diamond64}, {200, 100, spritebench::ShortRuns200x100}};

void BM_PutSprite(benchmark::State& state) {
  corebench::EnsureGraphics();
  const Shape& shape = kShapes[state.range(0)];
  const std::vector<uint8_t> px = shape.pixels();
  Sprite s = spritebench::MakeSprite(shape.w, shape.h, px);
  PutSprite(0, 100, 103, s);  // builds the table once; rows 103..202 lie in bank 1
  std::size_t opaque = 0;
  for (uint8_t p : px) opaque += p != 0;
  for (auto _ : state) PutSprite(0, 100, 103, s);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * opaque));
  FreeSprite(s);
}
BENCHMARK(BM_PutSprite)->Arg(0)->Arg(1)->ArgName("diamond64_shortruns200");

void BM_MemcpyOpaqueRuns(benchmark::State& state) {
  const Shape& shape = kShapes[state.range(0)];
  const std::vector<uint8_t> px = shape.pixels();
  const std::vector<spritebench::Run> runs = spritebench::OpaqueRuns(px, shape.w);
  std::vector<uint8_t> screen(640 * 480);
  std::size_t opaque = 0;
  for (const auto& run : runs) opaque += run.length;
  for (auto _ : state) {
    for (const auto& run : runs) {
      const std::size_t r = run.offset / shape.w, c = run.offset % shape.w;
      std::memcpy(screen.data() + (103 + r) * 640 + 100 + c, px.data() + run.offset, run.length);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * opaque));
}
BENCHMARK(BM_MemcpyOpaqueRuns)->Arg(0)->Arg(1)->ArgName("diamond64_shortruns200");

void BM_BuildHash(benchmark::State& state) {
  corebench::EnsureGraphics();
  const Shape& shape = kShapes[state.range(0)];
  Sprite s = spritebench::MakeSprite(shape.w, shape.h, shape.pixels());
  for (auto _ : state) benchmark::DoNotOptimize(BuildHash(s));
  state.SetBytesProcessed(state.iterations() * shape.w * shape.h);
  FreeSprite(s);
}
BENCHMARK(BM_BuildHash)->Arg(0)->Arg(1)->ArgName("diamond64_shortruns200");

// The limit of a table build: one pass reading the plane, the bytes copied once.
void BM_MemcpyPlane(benchmark::State& state) {
  const Shape& shape = kShapes[state.range(0)];
  const std::vector<uint8_t> px = shape.pixels();
  std::vector<uint8_t> out(px.size());
  for (auto _ : state) {
    std::memcpy(out.data(), px.data(), px.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * px.size()));
}
BENCHMARK(BM_MemcpyPlane)->Arg(0)->Arg(1)->ArgName("diamond64_shortruns200");

}  // namespace
