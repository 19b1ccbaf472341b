// Font files: any cell size and glyph bytes, then every glyph drawn, a formatted
// line and an error window laid out in that font.
#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnsureGraphics();
  static fuzz::Snapshot builtin = [] {
    fuzz::Snapshot font;
    font.Keep(FontData, FontWidth, FontHeight);
    return font;
  }();
  const std::string path = fuzz::WriteInput(data, size, "input.fnt");
  fuzz::Guarded([&] {
    if (LoadFont(path.c_str()) < 0) return;
    TextX = 0;
    TextY = 0;
    for (int c = 0; c < 256; ++c) OutCharOpaque(static_cast<uint8_t>(c));
    PrintXY(600, 470, "%s", "ZX:123 RX:45");
    ShowError("Font file Not found...", ErrorWait);
  });
  builtin.Restore();
  return 0;
}
