// PIX files in views: any frame from any start, in views on and off the screen;
// nothing is read outside the file or drawn outside the screen.
#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnsureGraphics();
  const std::string path = fuzz::WriteInput(data, size, "input.pix");
  struct Show {
    uint16_t sx, sy, frame;
    ViewRect view;
  };
  const Show shows[] = {{0, 0, 0, {0, 0, 640, 480}},       {5, 3, 1, {600, 440, 100, 100}},
                        {65535, 65535, 0, {-30, -20, 50, 50}}, {0, 0, 65535, {10, 10, 0, 0}},
                        {2, 2, 2, {-100, 470, 640, 20}}};
  fuzz::Guarded([&] {
    for (const Show& s : shows) (void)LoadPixView(s.sx, s.sy, s.frame, s.view, path.c_str());
  });
  return 0;
}
