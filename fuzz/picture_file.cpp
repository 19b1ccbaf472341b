// Bitmap and PIX files: any header and length through the queries, the screen and
// rectangle loaders at places that run off the screen, PIX frames in views, and
// the virtual screen's loader at places that run off the picture.
#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnsureGraphics();
  if (VirtualScreen == nullptr) InitVirtualScreen(0, 0);
  static fuzz::Snapshot state = [] {
    fuzz::Snapshot kept;
    kept.Keep(BackColor);
    return kept;
  }();
  const std::string path = fuzz::WriteInput(data, size, "input.bmp");
  const char* file = path.c_str();
  // Bytes past the header (when there are any) choose the start and the frame.
  const auto at = [&](std::size_t i) { return i < size ? data[i] : uint8_t{0}; };
  fuzz::Guarded([&] {
    BitmapWidth(file);
    BitmapHeight(file);
    BitmapPlanes(file);
    LoadScreen(file);
    LoadBitmap(0, 0, file);
    LoadBitmap(620, 470, file);
    LoadBitmap(-40, -30, file);
    BackColor = at(4);
    ViewRect view;
    SetView(static_cast<int16_t>(at(5) * 3), static_cast<int16_t>(at(6) * 2), 200, 150, view);
    LoadPixView(static_cast<uint16_t>(at(7) * 4), static_cast<uint16_t>(at(8) * 4), at(9), view, file);
    LoadPixView(0xFFFF, 0xFFFF, 0xFFFF, {-100, 400, 0xFFFF, 0xFFFF}, file);
    VsLoadBitmap(0, 0, file);
    VsLoadBitmap(static_cast<int16_t>(at(5) + 100), static_cast<int16_t>(at(6) - 100), file);
  });
  state.Restore();
  return 0;
}
