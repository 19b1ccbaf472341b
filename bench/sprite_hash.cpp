// Transparent puts through the hash table and the table build, beside memcpy of
// just the opaque runs into a plain 640 x 480 buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core_graphics.h"
#include "sprite_sprites.h"

namespace {

// Holds a plane builder rather than a finished plane, so each benchmark makes its own pixels when
// it runs. The builder must return at least w * h bytes, because MakeSprite copies that many.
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
  // The rate counts only nonzero pixels, so it compares directly with BM_MemcpyOpaqueRuns:
  // diamond64 counts 1,985 of its 4,096 bytes.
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
  corebench::LineBuffer screen(640 * 480);
  std::size_t opaque = 0;
  for (const auto& run : runs) opaque += run.length;
  for (auto _ : state) {
    for (const auto& run : runs) {
      // Runs never cross a row end, so one row and column place the whole run. In the diamond,
      // offset 96 at width 64 gives r = 1, c = 32, and the byte lands at 104 * 640 + 132.
      const std::size_t r = run.offset / shape.w, c = run.offset % shape.w;
      std::memcpy(screen.data() + (103 + r) * 640 + 100 + c, px.data() + run.offset, run.length);
    }
    // Nothing reads the buffer afterwards; the clobber keeps the compiler from dropping the
    // copies.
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
  // Counts the whole plane, transparent pixels included, to match BM_MemcpyPlane; the put
  // benchmarks count opaque bytes only.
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

// Cost as the sprite grows: diamonds of 32, 64 and 128 (long runs) and short runs
// of 50 x 25, 100 x 50 and 200 x 100; bytes per second should stay level.
struct Size {
  bool diamond;
  int w, h;
};
// The order must match the labels in the ArgName strings below, and DenseRange(0, 5) must cover
// the same six entries.
const Size kSizes[] = {{true, 32, 32}, {true, 64, 64}, {true, 128, 128}, {false, 50, 25}, {false, 100, 50}, {false, 200, 100}};
// Fills px with the plane as well as copying it into the sprite, so callers can count its bytes;
// they free the sprite themselves. A diamond is built from w alone, so its entry needs h equal to
// w, or the copy of w * h bytes would not match the plane.
Sprite SizedSprite(const Size& size, std::vector<uint8_t>& px) {
  px = size.diamond ? spritebench::Diamond(size.w) : spritebench::ShortRuns(size.w, size.h);
  return spritebench::MakeSprite(static_cast<uint16_t>(size.w), static_cast<uint8_t>(size.h), px);
}

void BM_PutSpriteGrowth(benchmark::State& state) {
  corebench::EnsureGraphics();
  std::vector<uint8_t> px;
  Sprite s = SizedSprite(kSizes[state.range(0)], px);
  // An untimed first put, so that building the table stays out of the loop's figures.
  PutSprite(0, 100, 103, s);
  std::size_t opaque = 0;
  for (uint8_t p : px) opaque += p != 0;
  for (auto _ : state) PutSprite(0, 100, 103, s);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * opaque));
  FreeSprite(s);
}
BENCHMARK(BM_PutSpriteGrowth)->DenseRange(0, 5)->ArgName("d32_d64_d128_s50_s100_s200");

void BM_BuildHashGrowth(benchmark::State& state) {
  corebench::EnsureGraphics();
  std::vector<uint8_t> px;
  Sprite s = SizedSprite(kSizes[state.range(0)], px);
  for (auto _ : state) benchmark::DoNotOptimize(BuildHash(s));
  // Here px serves only for its size, w * h: 1,024 bytes for the smallest diamond, 20,000 for the
  // largest short-run sprite.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * px.size()));
  FreeSprite(s);
}
BENCHMARK(BM_BuildHashGrowth)->DenseRange(0, 5)->ArgName("d32_d64_d128_s50_s100_s200");

}  // namespace
