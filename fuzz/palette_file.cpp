// Palette files: 768 bytes whose components may pass 6 bits, sent to the DAC,
// matched, greyed, rotated and faded in (the fade that compares with them).
#include <algorithm>

#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnsureGraphics();
  static fuzz::Snapshot palettes = [] {
    fuzz::Snapshot kept;
    kept.Keep(LibraryPalette, WorkPalette, RetraceSync);
    return kept;
  }();
  const std::string path = fuzz::WriteInput(data, size, "input.pal");
  uint8_t bytes[3] = {};  // the file's first entry picks the colours asked for
  std::copy_n(data, std::min<std::size_t>(size, 3), bytes);
  fuzz::Guarded([&] {
    if (LoadPalette(path.c_str()) != 0) return;
    // A fade makes one retrace wait per step; the palette's data is what is under test.
    RetraceSync = 0;
    SetPalette(LibraryPalette);
    uint8_t dac[PaletteBytes];
    GetPalette(dac);
    NearestColor(bytes[0], dac);
    NearestOtherColor(bytes[1], LibraryPalette);
    MatchColor(bytes[0], bytes[1], bytes[2], LibraryPalette);
    GrayPalette(dac);
    RotatePalette(bytes[1], bytes[2], dac);
    FadeIn(1);
  });
  palettes.Restore();
  return 0;
}
