// PCX pictures: the header check, the picture in views on and off the screen from
// any start, and the conversion to a PIX file, which is then shown too.
#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnsureGraphics();
  static fuzz::Snapshot settings = [] {
    fuzz::Snapshot kept;
    kept.Keep(LibraryPalette, PcxSrcX, PcxSrcY, PcxSetPalette, PcxView);
    return kept;
  }();
  const std::string path = fuzz::WriteInput(data, size, "input.pcx");
  const std::string pix = fuzz::WorkFolder() + "/converted.pix";
  const char* file = path.c_str();
  fuzz::Guarded([&] {
    (void)ReadPcxHeader(file);
    struct Start { uint16_t x, y; };
    const ViewRect views[] = {PcxView, {600, 440, 100, 100}, {-30, -20, 50, 50}, {10, 10, 0, 0}};
    const Start starts[] = {{0, 0}, {7, 3}, {65535, 65535}, {0, 65535}};
    for (int i = 0; i < 4; ++i) {
      PcxSrcX = starts[i].x;
      PcxSrcY = starts[i].y;
      PcxSetPalette = static_cast<uint8_t>(i & 1);
      (void)LoadPcxView(views[i], file);
    }
    // A header may ask for a PIX file of up to 4 GB, the rest of it padded with 0:
    // converted here only while the file stays within 4 MB.
    const uint64_t pixBytes = (uint64_t{PcxLineLast} + 1) * (uint64_t{PcxBottom} + 1);
    if (pixBytes <= (4u << 20) && PcxToPix(file, pix.c_str()) == 0) (void)LoadPixView(0, 0, 0, PcxView, pix.c_str());
  });
  settings.Restore();
  return 0;
}
