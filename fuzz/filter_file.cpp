// Filter files: any length and entries through InitFilter's check (a rebuild when
// it fails), then a sprite drawn at double size through whatever table resulted.
#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnsureGraphics();
  static fuzz::Snapshot state = [] {
    fuzz::Snapshot kept;
    kept.Keep(FilterFileName, DrawColor, BackColor, TextOpaque);
    return kept;
  }();
  const std::string path = fuzz::WriteInput(data, size, "filter.ovl");
  uint8_t pixels[6 * 5];
  for (std::size_t i = 0; i < sizeof pixels; ++i) pixels[i] = i < size ? data[i] : static_cast<uint8_t>(i);
  Sprite sprite{};
  sprite.width = 6, sprite.height = 5, sprite.shownRows = 5, sprite.planes = 1, sprite.pixels = pixels;
  fuzz::Guarded([&] {
    FilterFileName = path.c_str();
    FreeFilter();
    InitFilter();
    PutImageFilter2x(0, 630, 470, sprite);
    PutImageFilter2x(0, -4, -4, sprite);
  });
  FreeFilter();
  state.Restore();
  return 0;
}
