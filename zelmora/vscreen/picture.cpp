// The virtual screen's buffer: taken, given back, shown, cleared, scrolled, and
// its pixels and spans.
#include <algorithm>
#include <cstring>

#include "zelmora/core/graphstate.h"
#include "zelmora/core/rows.h"
#include "zelmora/core/timing.h"
#include "zelmora/platform/platform.h"
#include "zelmora/text/message.h"
#include "zelmora/vscreen/vscreen_internal.h"

// Pixels gather in one block, row after row, with (x, y) at x + VirtualWidth * y, and reach the
// display when ShowVirtualScreen copies them. InitVirtualScreen comes first. While the pointer is
// null, drawing does nothing and reads give 0 or leave their destination alone.
uint8_t* VirtualScreen = nullptr;
uint16_t VirtualX = 0;
uint16_t VirtualY = 0;

using namespace zelmora::vscreen;

void InitVirtualScreen(uint16_t x, uint16_t y) {
  VirtualX = x;
  VirtualY = y;
  VirtualScreen = static_cast<uint8_t*>(platform::FarAlloc(VirtualBytes));
  if (VirtualScreen == nullptr) ShowError("No memory to virtual screen", ErrorFatal);
}

void FreeVirtualScreen() {
  platform::FarFree(VirtualScreen);
  // Null again, so later calls find no picture instead of using the freed block.
  VirtualScreen = nullptr;
}

void ShowVirtualScreen() {
  WaitRetrace();
  if (VirtualScreen != nullptr) {
    zelmora::core::PutScreenRows(static_cast<int16_t>(VirtualX), static_cast<int16_t>(VirtualY), VirtualScreen, VirtualWidth,
                                 VirtualHeight, VirtualWidth);
  }
  ScreenDirty = 1;
}

void VsClear(uint8_t colour) {
  if (VirtualScreen != nullptr) std::memset(VirtualScreen, colour, VirtualBytes);
}

void VsScrollUp() {
  // Source and destination overlap, hence memmove; the bottom row keeps its pixels and so appears
  // twice.
  if (VirtualScreen != nullptr) std::memmove(VirtualScreen, VirtualScreen + VirtualWidth, VirtualBytes - VirtualWidth);
}

void VsPutPixel(int16_t x, int16_t y) { Picture().Row(y).Pixel(x, DrawColor); }

uint8_t VsGetPixel(int16_t x, int16_t y) {
  return VirtualScreen != nullptr && Inside(x, y) ? VirtualScreen[x + VirtualWidth * y] : 0;
}

void VsPutSpan(int16_t x, int16_t y, const uint8_t* src, int16_t len) { Picture().Row(y).Copy(x, src, len); }

void VsGetSpan(uint8_t* dst, int16_t x, int16_t y, int16_t len) {
  if (VirtualScreen == nullptr || y < 0 || y >= VirtualHeight || len <= 0) return;
  // Clips to the picture's columns: x = -3 with len = 10 gives first 0 and end 7, so 7 bytes go to
  // dst + 3 and dst[0] to dst[2] stay unchanged.
  const int32_t first = std::max<int32_t>(x, 0);
  const int32_t end = std::min<int32_t>(int32_t{x} + len, VirtualWidth);
  if (first < end) std::memcpy(dst + (first - x), VirtualScreen + VirtualWidth * y + first, end - first);
}
