// Benchmark setup for the graphics core: graphics on in mode 0x101 on the default
// card, headless, once per program; and the inputs that the peer benchmarks share.
#pragma once
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace corebench {

inline void EnsureGraphics() {
  static const bool started = [] {
    pc::Configure({});
    pc::SetFrontend(nullptr);
    DiagnosticMode = 0;
    SetVideoMode(0x101);
    return true;
  }();
  (void)started;
}

// A size the compiler cannot see. The limits' memset and memcpy of it are the C
// library's, as the routines' are; with a size known when compiling, the compiler
// may inline a string instruction instead, which starts slowly on many machines and
// would make a limit of a few hundred bytes look two to three times dearer.
inline std::size_t Unseen(std::size_t n) {
  benchmark::DoNotOptimize(n);
  return n;
}

struct Segment {
  int16_t x, y, dx, dy;
};

// 1,000 lines with both ends on the screen, the same in every run.
inline const std::vector<Segment>& RandomLines() {
  static const std::vector<Segment> lines = [] {
    std::mt19937 random(1);
    std::vector<Segment> out;
    for (int i = 0; i < 1000; ++i) {
      const int x1 = random() % 640, y1 = random() % 480, x2 = random() % 640, y2 = random() % 480;
      out.push_back({static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2 - x1),
                     static_cast<int16_t>(y2 - y1)});
    }
    return out;
  }();
  return lines;
}

// 1,000,000 places on the 640 x 480 screen, the same in every run.
inline const std::vector<std::pair<int16_t, int16_t>>& ScatteredPlaces() {
  static const auto places = [] {
    std::mt19937 random(2);
    std::vector<std::pair<int16_t, int16_t>> out(1000000);
    for (auto& p : out) p = {static_cast<int16_t>(random() % 640), static_cast<int16_t>(random() % 480)};
    return out;
  }();
  return places;
}

// A palette of random 6-bit components, the same in every run.
inline std::vector<uint8_t> RandomPalette() {
  std::mt19937 random(3);
  std::vector<uint8_t> palette(PaletteBytes);
  for (uint8_t& c : palette) c = static_cast<uint8_t>(random() % 64);
  return palette;
}

// A plain buffer of `bytes` bytes that starts on a cache line, as the emulated
// card's memory does: a limit's stores then line up with the lines as the
// routine's do, and do not change with where the heap happened to put a vector.
class LineBuffer {
 public:
  explicit LineBuffer(std::size_t bytes, uint8_t fill = 0) : bytes_(bytes + kLine - 1, fill) {}
  uint8_t* data() { return bytes_.data() + (-reinterpret_cast<std::uintptr_t>(bytes_.data()) & (kLine - 1)); }
  uint8_t& operator[](std::size_t i) { return data()[i]; }
  std::size_t size() const { return bytes_.size() - (kLine - 1); }

 private:
  static constexpr std::size_t kLine = 64;
  std::vector<uint8_t> bytes_;
};

}  // namespace corebench
