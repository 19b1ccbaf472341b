// One whole frame of the walk demo at rest (fan band, every layout record, the
// robots in view, the four coordinate lines) beside memcpy of as many bytes as
// the frame writes. Frames per second is the frame's items_per_second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core_graphics.h"
#include "demo/data/demo_data.h"
#include "demo/walk/walk_demo.h"
#include "demo/walk/walk_rules.h"
#include "zelmora/platform/pc.h"
#include "zelmora/core/byte_moves.h"
#include "zelmora/core/target.h"
#include "zelmora/sprite/sprite_walks.h"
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

// Opaque pixels of plane 0 drawn at (x, y) that land on the screen.
std::size_t OpaqueOnScreen(const Sprite& s, int x, int y) {
  std::size_t n = 0;
  for (int r = 0; r < s.height; ++r) {
    for (int c = 0; c < s.width; ++c) {
      const bool shown = x + c >= 0 && x + c < ScreenWidth && y + r >= 0 && y + r < ScreenHeight;
      n += shown && s.pixels[std::size_t(r) * s.width + c] != 0;
    }
  }
  return n;
}

// Bytes one frame stores, overdraw included: the band's opaque pixels, every
// layout record's diamond or half of one, the robots' opaque pixels on the screen
// and the glyph cells of the four opaque text lines.
std::size_t FrameBytes() {
  EnsureDemo();
  std::size_t bytes = OpaqueOnScreen(FanBand, 0, 22);
  const std::size_t diamond = std::size_t(FloorTiles.height) * FloorTiles.height;
  for (uint16_t w = 0; w + 5 <= FloorTableWords; w += 5) {
    const auto word = [&](int i) { return int16_t(FloorTable[2 * (w + i)] | FloorTable[2 * (w + i) + 1] << 8); };
    const int16_t kind = word(0), sx = word(3), sy = word(4);
    bytes += kind == 0 ? diamond : diamond / 2;
    const uint8_t robot = FloorCell(1, int16_t(ViewX + word(1)), int16_t(ViewY + word(2)));
    if (robot != 0 && robot < RobotDirCount && sx >= 0 && sy >= 0 && kind == 0) {
      bytes += OpaqueOnScreen(RobotSprites[RobotDirs[robot] & 7], sx - RobotOffset, sy - RobotOffset);
    }
  }
  char line[32];
  for (const int value : {ViewX, ViewY, RobotX, RobotY}) {
    bytes += std::size_t(std::snprintf(line, sizeof line, "ZX:%d ", value)) * FontWidth * FontHeight;
  }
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
  std::vector<uint8_t> src(bytes, 7);
  corebench::LineBuffer screen(640 * 480);
  for (auto _ : state) {
    std::memcpy(screen.data(), src.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_MemcpyFrameBytes);

// The floor's rows alone (every record's diamond or half), listed beforehand and
// each stored with the library's inline copy into a plain 640 x 480 buffer, in the
// table's order: what the frame's tile stores cost without banks, records, checks
// or the walk. Its ratio to BM_MemcpyFrameBytes is a floor under the frame's.
void BM_CopyFloorRows(benchmark::State& state) {
  EnsureDemo();
  struct Run {
    uint32_t at, from, len;
  };
  std::vector<Run> runs;
  std::size_t bytes = 0;
  const uint8_t s = FloorTiles.height;
  for (uint16_t w = 0; w + 5 <= FloorTableWords; w += 5) {
    const auto word = [&](int i) { return int16_t(FloorTable[2 * (w + i)] | FloorTable[2 * (w + i) + 1] << 8); };
    using namespace zelmora::sprite;
    const int16_t kind = word(0), x = word(3), y = word(4);
    const uint8_t plane = FloorCell(0, int16_t(ViewX + word(1)), int16_t(ViewY + word(2)));
    const TileHalf half = kind == 0 || kind == 2 || kind == 4 ? TileHalf::Both : kind == 1 ? TileHalf::Top : TileHalf::Bottom;
    const TilePart part = kind == 2 ? TilePart::Left : kind == 4 ? TilePart::Right : TilePart::Whole;
    ForEachTileRow(half, x, y, s, [&](uint32_t source, uint32_t n, int32_t left, int32_t line) {
      CutTileRow(part, x, source, n, left);
      runs.push_back({uint32_t(line * 640 + left), uint32_t(s * s * plane + source), n});
      bytes += n;
    });
  }
  corebench::LineBuffer screen(640 * 480);
  for (auto _ : state) {
    for (const Run& run : runs) zelmora::core::CopyBytes(screen.data() + run.at, FloorTiles.pixels + run.from, run.len);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_CopyFloorRows);


// The floor as the tile routines store it, without banks, records or checks: every
// record's rows put with the same fixed moves of a size-24 tile into a plain
// 640 x 480 buffer, in the table's order. What the frame's floor costs at least.
template <zelmora::sprite::TileHalf half, zelmora::sprite::TilePart part>
[[gnu::flatten]] void StoreFloorTile(uint8_t* screen, const uint8_t* src, int16_t x, int16_t y) {
  using namespace zelmora::sprite;
  StoreTileRows(zelmora::core::WindowRows{screen + y * 640, y, 0, 640}, src, TileSize<demodata::TileSize>{}, x, half, part);
}

void BM_StoreFloorTiles(benchmark::State& state) {
  EnsureDemo();
  if (FloorTiles.height != demodata::TileSize) {
    state.SkipWithError("the demo's tiles are not of the demo's size");
    return;
  }
  using namespace zelmora::sprite;
  struct Put {
    int16_t kind, x, y;
    const uint8_t* src;
  };
  std::vector<Put> puts;
  std::size_t bytes = 0;
  const std::size_t diamond = std::size_t(FloorTiles.height) * FloorTiles.height;
  for (uint16_t w = 0; w + 5 <= FloorTableWords; w += 5) {
    const auto word = [&](int i) { return int16_t(FloorTable[2 * (w + i)] | FloorTable[2 * (w + i) + 1] << 8); };
    const uint8_t plane = FloorCell(0, int16_t(ViewX + word(1)), int16_t(ViewY + word(2)));
    puts.push_back({word(0), word(3), word(4), FloorTiles.pixels + diamond * plane});
    bytes += word(0) == 0 ? diamond : diamond / 2;
  }
  std::vector<uint8_t> screen(640 * 480);
  for (auto _ : state) {
    for (const Put& put : puts) {
      switch (put.kind) {
        case 0: StoreFloorTile<TileHalf::Both, TilePart::Whole>(screen.data(), put.src, put.x, put.y); break;
        case 1: StoreFloorTile<TileHalf::Top, TilePart::Whole>(screen.data(), put.src, put.x, put.y); break;
        case 2: StoreFloorTile<TileHalf::Both, TilePart::Left>(screen.data(), put.src, put.x, put.y); break;
        case 4: StoreFloorTile<TileHalf::Both, TilePart::Right>(screen.data(), put.src, put.x, put.y); break;
        default: StoreFloorTile<TileHalf::Bottom, TilePart::Whole>(screen.data(), put.src, put.x, put.y); break;
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_StoreFloorTiles);

}  // namespace
