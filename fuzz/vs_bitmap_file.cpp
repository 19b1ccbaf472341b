// Bitmap files onto the virtual screen at places inside and outside it, with and
// without a virtual screen: nothing is read outside the file or written outside
// the picture.
#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnsureGraphics();
  const std::string path = fuzz::WriteInput(data, size, "input.bmp");
  fuzz::Guarded([&] {
    VsLoadBitmap(0, 0, path.c_str());
    InitVirtualScreen(0, 0);
    constexpr int16_t kPlaces[4][2] = {{0, 0}, {250, 190}, {-30, -20}, {-32768, 32767}};
    for (const auto& at : kPlaces) VsLoadBitmap(at[0], at[1], path.c_str());
  });
  FreeVirtualScreen();
  return 0;
}
