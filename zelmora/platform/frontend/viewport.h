// Where the picture goes in the window: the shown size of each screen, the
// integer scale that fits, the letterbox, and the ZELMORA_SCALE and
// ZELMORA_ASPECT settings that choose them.
#pragma once
#include <optional>

namespace pc::frontend {

enum class Aspect { Crt, Square };  // 320x200 at 4:3 (pixels 1.2 high) or with square pixels

struct Size {
  int width, height;
};
struct Rect {
  int x, y, width, height;
};

// The size a screen of width x height pixels is shown at on scale 1: 320x200 is
// 320x240 under Aspect::Crt; every other screen keeps its pixels square.
Size ShownSize(int width, int height, Aspect aspect);

// The largest integer scale at which `shown` fits in `area` (at least 1).
int FittingScale(Size shown, Size area);

// The picture's place in a window of size `window`: `shown` times the largest
// integer scale that fits, centred; shrunk to fit, aspect kept, when even scale
// 1 is too big.
Rect Letterbox(Size shown, Size window);

// The settings' values: ZELMORA_ASPECT "4:3" (the default when unset or empty)
// or "square"; ZELMORA_SCALE an integer 1..16, unset or empty for the default.
// Anything else is nullopt, a setting error.
std::optional<Aspect> ParseAspect(const char* text);
std::optional<int> ParseScale(const char* text);  // 0 stands for "choose from the desktop"

// The settings from the environment. A bad value is reported on standard error
// and the default used, since a picture that shows is more useful than none.
Aspect AspectSetting();
int ScaleSetting();

}  // namespace pc::frontend
