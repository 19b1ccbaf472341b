// One present of the window at 640x480: the 8-bit screen through the DAC's
// colour table into the streaming texture and onto the window's surface, beside
// memcpy of the 307,200 source bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#ifdef ZELMORA_HAVE_SDL
#include "zelmora/platform/frontend/colour_table.h"
#include "zelmora/platform/sdl/presenter.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::size_t kBytes = std::size_t{kWidth} * kHeight;

std::vector<uint8_t> Screen() {
  std::vector<uint8_t> screen(kBytes);
  for (std::size_t i = 0; i < kBytes; ++i) screen[i] = static_cast<uint8_t>(i * 7 + i / kWidth);
  return screen;
}

std::vector<uint8_t> Dac() {
  std::vector<uint8_t> dac(768);
  for (int i = 0; i < 768; ++i) dac[i] = static_cast<uint8_t>(i % 64);
  return dac;
}

void BM_MemcpyOfTheScreen(benchmark::State& state) {
  const std::vector<uint8_t> screen = Screen();
  std::vector<uint8_t> copy(kBytes);
  for (auto _ : state) {
    std::memcpy(copy.data(), screen.data(), kBytes);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_MemcpyOfTheScreen);

// The limit of a present: each index byte through a 256-entry table into a
// 32-bit pixel, the plain loop.
void BM_ExpandThroughTheDac(benchmark::State& state) {
  const std::vector<uint8_t> screen = Screen();
  uint32_t table[256];
  pc::frontend::BuildColourTable(Dac().data(), table);
  std::vector<uint32_t> pixels(kBytes);
  for (auto _ : state) {
    const uint8_t* in = screen.data();
    uint32_t* out = pixels.data();
    for (std::size_t i = 0; i < kBytes; ++i) out[i] = table[in[i]];
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_ExpandThroughTheDac);

// The whole present of a changed frame on SDL's software renderer (no display
// needed): the comparison with the last frame, texture upload, copy into the
// 640x480 window surface, present. Arg 1: the DAC changed before every frame,
// so the colour table is rebuilt each time.
void BM_PresentThroughTheDac(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer == nullptr) {
    state.SkipWithError("no SDL software renderer");
    if (surface != nullptr) SDL_FreeSurface(surface);
    return;
  }
  {
    pc::sdl::Presenter presenter(renderer);
    std::vector<uint8_t> screen = Screen();
    const std::vector<uint8_t> dac = Dac();
    uint32_t generation = 1;
    std::size_t changing = 0;
    for (auto _ : state) {
      if (state.range(0) != 0) ++generation;
      // One pixel differs from the last frame, near its end, so the whole comparison runs.
      changing = (changing + 1) % kWidth;
      ++screen[kBytes - kWidth + changing];
      presenter.UploadGraphics(screen.data(), kWidth, kHeight, dac.data(), generation);
      presenter.Show({0, 0, kWidth, kHeight});
      benchmark::DoNotOptimize(surface->pixels);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_PresentThroughTheDac)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
