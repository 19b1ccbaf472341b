// The virtual screen: shown on the screen beside memcpy of its 51,200 bytes, a
// 64 x 64 half-transparent sprite drawn into it beside memcpy of its opaque bytes,
// and cleared beside memset.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core_graphics.h"
#include "sprite_sprites.h"

namespace {

void EnsurePicture() {
  corebench::EnsureGraphics();
  if (VirtualScreen == nullptr) InitVirtualScreen(100, 150);  // across the banks of rows 204 and 307
  RetraceSync = 0;
}

void BM_ShowVirtualScreen(benchmark::State& state) {
  EnsurePicture();
  for (auto _ : state) ShowVirtualScreen();
  state.SetBytesProcessed(state.iterations() * VirtualBytes);
}
BENCHMARK(BM_ShowVirtualScreen);

void BM_Memcpy51200(benchmark::State& state) {
  std::vector<uint8_t> src(VirtualBytes, 3);
  corebench::LineBuffer dst(VirtualBytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * VirtualBytes);
}
BENCHMARK(BM_Memcpy51200);

// 64 x 64, each row alternating opaque and transparent runs of 8 pixels: 2,048 opaque bytes.
std::vector<uint8_t> HalfTransparent() {
  std::vector<uint8_t> pixels = spritebench::Opaque(64 * 64);
  for (size_t i = 0; i < pixels.size(); ++i)
    if (i / 8 % 2 == 1) pixels[i] = 0;
  return pixels;
}

void BM_VsPutSprite64x64(benchmark::State& state) {
  EnsurePicture();
  Sprite s = spritebench::MakeSprite(64, 64, HalfTransparent());
  VsPutSprite(0, 90, 60, s);  // builds the run table once
  for (auto _ : state) VsPutSprite(0, 90, 60, s);
  state.SetBytesProcessed(state.iterations() * 2048);
  FreeSprite(s);
}
BENCHMARK(BM_VsPutSprite64x64);

void BM_MemcpyOpaqueRuns64x64(benchmark::State& state) {
  const std::vector<uint8_t> src = HalfTransparent();
  const std::vector<spritebench::Run> runs = spritebench::OpaqueRuns(src, 64);
  std::vector<uint8_t> picture(VirtualBytes);
  for (auto _ : state) {
    for (const auto& run : runs) {
      const std::size_t r = run.offset / 64, c = run.offset % 64;
      std::memcpy(picture.data() + (60 + r) * 256 + 90 + c, src.data() + run.offset, run.length);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 2048);
}
BENCHMARK(BM_MemcpyOpaqueRuns64x64);

void BM_VsClear(benchmark::State& state) {
  EnsurePicture();
  for (auto _ : state) {
    VsClear(7);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * VirtualBytes);
}
BENCHMARK(BM_VsClear);

void BM_Memset51200(benchmark::State& state) {
  std::vector<uint8_t> picture(VirtualBytes);
  for (auto _ : state) {
    std::memset(picture.data(), 7, picture.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * VirtualBytes);
}
BENCHMARK(BM_Memset51200);

}  // namespace
