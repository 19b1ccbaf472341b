// The aspect and scale rule of the window.
#include "zelmora/platform/frontend/viewport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc::frontend {

namespace {
// Works out the size a screen is shown at and its place in the window, and reads the two settings
// from the environment. Letterbox relies on FittingScale and leaves whole scales only when scale 1
// is too big. The Parse functions just judge a text; the Setting functions report a bad one and
// fall back to a default.
constexpr int kMaxScale = 16;
}  // namespace

Size ShownSize(int width, int height, Aspect aspect) {
  // Only the 320x200 mode had non-square pixels on a 4:3 monitor.
  if (aspect == Aspect::Crt && width == 320 && height == 200) return {320, 240};
  return {width, height};
}

int FittingScale(Size shown, Size area) {
  if (shown.width <= 0 || shown.height <= 0) return 1;
  // The smaller quotient fits both ways: 320x240 in 1920x1080 gives min(6, 4) = 4.
  const int scale = std::min(area.width / shown.width, area.height / shown.height);
  return std::clamp(scale, 1, kMaxScale);
}

Rect Letterbox(Size shown, Size window) {
  if (shown.width <= 0 || shown.height <= 0 || window.width <= 0 || window.height <= 0) return {0, 0, 0, 0};
  const int scale = FittingScale(shown, window);
  Size size{shown.width * scale, shown.height * scale};
  // Happens only at scale 1, as a larger scale from FittingScale fits by its division.
  if (size.width > window.width || size.height > window.height) {
    // Smaller than the picture: the largest size of the same aspect that fits.
    const long widthByHeight = static_cast<long>(window.height) * shown.width / shown.height;
    // For 640x350 in 600x400, full height would need a width of 731, so the width decides and the
    // height becomes 328.
    if (widthByHeight <= window.width) {
      size = {static_cast<int>(widthByHeight), window.height};
    } else {
      size = {window.width, static_cast<int>(static_cast<long>(window.width) * shown.height / shown.width)};
    }
  }
  return {(window.width - size.width) / 2, (window.height - size.height) / 2, size.width, size.height};
}

std::optional<Aspect> ParseAspect(const char* text) {
  if (text == nullptr || *text == 0 || std::strcmp(text, "4:3") == 0) return Aspect::Crt;
  if (std::strcmp(text, "square") == 0) return Aspect::Square;
  return std::nullopt;
}

std::optional<int> ParseScale(const char* text) {
  if (text == nullptr || *text == 0) return 0;
  int value = 0;
  for (const char* p = text; *p != 0; ++p) {
    // A third character is refused even if it is a digit, so value stays at 99 or less and "016"
    // is an error.
    if (*p < '0' || *p > '9' || p - text >= 2) return std::nullopt;
    value = value * 10 + (*p - '0');
  }
  if (value < 1 || value > kMaxScale) return std::nullopt;
  return value;
}

Aspect AspectSetting() {
  const char* text = std::getenv("ZELMORA_ASPECT");
  if (auto aspect = ParseAspect(text)) return *aspect;
  // ParseAspect accepts null, so `text` is a real string here.
  std::fprintf(stderr, "ZELMORA_ASPECT: \"%s\" is neither 4:3 nor square; using 4:3\n", text);
  return Aspect::Crt;
}

int ScaleSetting() {
  const char* text = std::getenv("ZELMORA_SCALE");
  if (auto scale = ParseScale(text)) return *scale;
  std::fprintf(stderr, "ZELMORA_SCALE: \"%s\" is not a scale from 1 to 16; choosing one\n", text);
  return 0;
}

}  // namespace pc::frontend
