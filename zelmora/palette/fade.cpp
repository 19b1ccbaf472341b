// Fades of the DAC between black and LibraryPalette, stepped through WorkPalette.
#include <algorithm>

#include "zelmora/core/helpers.h"
#include "zelmora/palette/palette.h"
#include "zelmora/platform/platform.h"

namespace zelmora::palette {
namespace {

constexpr int kFadeOutSteps = 54;   // enough to bring 63 down to 0
constexpr uint8_t kFastAbove = 15;  // components above this fall by 2 per step
constexpr uint8_t kFadeInStep = 4;
constexpr uint8_t kFadeInTop = 64;  // every entry has snapped to its target here

}  // namespace
}  // namespace zelmora::palette

void FadeOut(uint16_t ms) {
  using namespace zelmora::palette;
  CopyPalette(WorkPalette, LibraryPalette);
  if (ms == 0) {
    std::fill(WorkPalette, WorkPalette + PaletteBytes, 0);
    SetPalette(WorkPalette);
    return;
  }
  for (int step = 0; step < kFadeOutSteps; ++step) {
    for (uint8_t& c : WorkPalette) {
      if (c > 0) --c;
      if (c > kFastAbove) --c;
    }
    SetPalette(WorkPalette);
    platform::Delay(static_cast<uint16_t>(ms / 4));
  }
}

void FadeIn(uint16_t ms) {
  using namespace zelmora::palette;
  for (unsigned level = 0; level <= kFadeInTop; level += kFadeInStep) {
    for (uint16_t e = 0; e < PaletteBytes; e += 3) {
      uint8_t* work = WorkPalette + e;
      const uint8_t* target = LibraryPalette + e;
      for (int k = 0; k < 3; ++k)
        if (work[k] < target[k]) work[k] = static_cast<uint8_t>(level);
      if (target[0] < level && target[1] < level && target[2] < level) std::copy(target, target + 3, work);
    }
    SetPalette(WorkPalette);
    platform::Delay(ms);
  }
}
