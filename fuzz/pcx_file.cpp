// PCX files: any header, runs and palette through the header check, the loaders
// with a view and start taken from the input, and the PIX conversion.
#include <algorithm>

#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

namespace {

uint16_t WordOf(const uint8_t* data, std::size_t size, std::size_t at) {
  return at + 1 < size ? static_cast<uint16_t>(data[at] | data[at + 1] << 8) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnsureGraphics();
  static fuzz::Snapshot state = [] {
    fuzz::Snapshot kept;
    kept.Keep(LibraryPalette, PcxSrcX, PcxSrcY, PcxRight, PcxBottom, PcxLineLast, PcxSetPalette, RetraceSync);
    return kept;
  }();
  const std::string path = fuzz::WriteInput(data, size, "input.pcx");
  const std::string pix = fuzz::WorkFolder() + "/output.pix";
  // The unused header bytes 12..15 choose where the picture goes.
  ViewRect view;
  SetView(static_cast<int16_t>(WordOf(data, size, 12) % 700) - 30, static_cast<int16_t>(WordOf(data, size, 14) % 520) - 20,
          WordOf(data, size, 16), WordOf(data, size, 18), view);
  fuzz::Guarded([&] {
    RetraceSync = 0;
    ReadPcxHeader(path.c_str());
    PcxSrcX = WordOf(data, size, 20);
    PcxSrcY = WordOf(data, size, 22);
    LoadPcxView(view, path.c_str());
    LoadPcx(path.c_str());
    if (PcxToPix(path.c_str(), pix.c_str()) == 0) LoadPixView(0, 0, 0, PcxView, pix.c_str());
  });
  state.Restore();
  return 0;
}
