// Bitmap files onto the screen whole and as rectangles, and the header queries:
// whatever the header says, nothing is read outside the file or written outside
// the screen.
#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnsureGraphics();
  const std::string path = fuzz::WriteInput(data, size, "input.bmp");
  const char* file = path.c_str();
  fuzz::Guarded([&] {
    (void)BitmapWidth(file);
    (void)BitmapHeight(file);
    (void)BitmapPlanes(file);
    // At the corner, running off the bottom right, and from left of and above the screen.
    constexpr int16_t kPlaces[3][2] = {{0, 0}, {600, 440}, {-30, -20}};
    for (const auto& at : kPlaces) LoadBitmap(at[0], at[1], file);
    LoadScreen(file);
  });
  return 0;
}
