// The DAC through its ports: whole palettes in and out, blanking and rotation.
#include <algorithm>

#include "zelmora/core/helpers.h"
#include "zelmora/core/timing.h"
#include "zelmora/palette/palette.h"
#include "zelmora/platform/platform.h"

namespace zelmora::palette {
namespace {

constexpr uint16_t kDacReadIndex = 0x3C7;
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;

// Components of `count` entries from `src`, starting the DAC write at entry `first`.
void WriteEntries(uint8_t first, const uint8_t* src, uint16_t count) {
  platform::PortOut(kDacWriteIndex, first);
  for (uint16_t i = 0; i < 3 * count; ++i) platform::PortOut(kDacData, src[i]);
}

}  // namespace
}  // namespace zelmora::palette

using zelmora::palette::WriteEntries;

void GetPalette(uint8_t* palette) {
  platform::PortOut(zelmora::palette::kDacReadIndex, 0);
  for (uint16_t i = 0; i < PaletteBytes; ++i) palette[i] = platform::PortIn(zelmora::palette::kDacData);
}

void SetPalette(const uint8_t* palette) {
  WaitRetrace();
  WriteEntries(0, palette, 256);
}

void BlankPalette() {
  CopyPalette(WorkPalette, LibraryPalette);
  static constexpr uint8_t kBlack[PaletteBytes] = {};
  SetPalette(kBlack);
}

void ShowPalette() { SetPalette(WorkPalette); }

void RotatePalette(uint8_t first, uint8_t last, uint8_t* palette) {
  if (first > last) return;
  uint8_t* lo = palette + 3 * first;
  uint8_t* hi = palette + 3 * last;
  std::rotate(lo, hi, hi + 3);
  WaitRetrace();
  WriteEntries(first, lo, static_cast<uint16_t>(last - first + 1));
}
