// One frame of the walk demo at rest, timed by the program itself so that the
// same source runs natively and in a web page, where there is no benchmark
// library: prints "frame_ns N" (nanoseconds per frame, the best of the rounds of
// a second, five at least).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo/data/demo_data.h"
#include "demo/walk/walk_demo.h"
#include "zelmora/zelmora.h"

int main() {
  // Virtual time, as in the benchmarks: the frame's retrace waits cost nothing
  // and the page is not handed its turn in the middle of a round.
  setenv("ZELMORA_FRONTEND", "headless", 1);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zelmora_frame_timing";
  std::filesystem::create_directories(folder);
  demodata::WriteDemoData(folder.string());
  std::filesystem::current_path(folder);
  DiagnosticMode = 0;
  if (!StartWalkDemo()) return 1;
  while (DrawWalkFrame()) {
  }
  using Clock = std::chrono::steady_clock;
  double best = 1e18;
  // Rounds for a second at least: a page's engine compiles the frame's code in
  // full only after it has run a while, and a running page is timed, not its start.
  const Clock::time_point first = Clock::now();
  for (int round = 0; round < 5 || Clock::now() - first < std::chrono::seconds(1); ++round) {
    constexpr int kFrames = 200;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kFrames; ++i) DrawWalkFrame();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kFrames;
    if (ns < best) best = ns;
  }
  std::printf("frame_ns %.0f\n", best);
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(folder);
  return 0;
}
