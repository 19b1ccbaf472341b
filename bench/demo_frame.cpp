// One whole frame of the walk demo at rest (fan band, every layout record, the
// robots in view, the four coordinate lines) beside memcpy of as many bytes as
// the frame writes. Frames per second is the frame's items_per_second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/data/demo_data.h"
#include "demo/walk/walk_demo.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

// The demo started in a folder of its own, its view come to rest.
void EnsureDemo() {
  static bool started = false;
  if (started) return;
  started = true;
  const std::string folder = std::filesystem::temp_directory_path().string() + "/zelmora_bench_demo_" +
                             std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  demodata::WriteDemoData(folder);
  std::filesystem::current_path(folder);
  pc::Configure({});
  DiagnosticMode = 0;
  StartWalkDemo();
  while (DrawWalkFrame()) {
  }
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(folder);
}

std::size_t Opaque(const Sprite& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < std::size_t(s.width) * s.height; ++i) n += s.pixels[i] != 0;
  return n;
}

// Bytes one frame writes: the band's opaque pixels, the floor area, the robots'
// opaque pixels and the four opaque text lines of six cells.
std::size_t FrameBytes() {
  EnsureDemo();
  std::size_t bytes = Opaque(FanBand);
  bytes += std::size_t(demodata::FloorRight - demodata::FloorLeft + 1) * (demodata::FloorBottom - demodata::FloorTop + 1);
  for (uint16_t w = 0; w + 5 <= FloorTableWords; w += 5) {
    const auto word = [&](int i) { return int16_t(FloorTable[2 * (w + i)] | FloorTable[2 * (w + i) + 1] << 8); };
    const uint8_t robot = FloorCell(1, int16_t(ViewX + word(1)), int16_t(ViewY + word(2)));
    if (robot != 0 && word(0) == 0) bytes += Opaque(RobotSprites[RobotDirs[robot] & 7]);
  }
  bytes += 4 * 6 * std::size_t(FontWidth + CharSpacing) * FontHeight;
  return bytes;
}

void BM_DemoFrame(benchmark::State& state) {
  const std::size_t bytes = FrameBytes();
  for (auto _ : state) benchmark::DoNotOptimize(DrawWalkFrame());
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["bytes_per_frame"] = double(bytes);
}
BENCHMARK(BM_DemoFrame);

void BM_MemcpyFrameBytes(benchmark::State& state) {
  const std::size_t bytes = FrameBytes();
  std::vector<uint8_t> src(bytes, 7), screen(640 * 480);
  for (auto _ : state) {
    std::memcpy(screen.data(), src.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_MemcpyFrameBytes);

}  // namespace
