// Lines, circles and discs on the virtual screen: the figure walks over the
// picture, with the edge rules of the virtual screen's own routines.
#include "zelmora/core/figure_walks.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/vscreen/vscreen_internal.h"

namespace zelmora::vscreen {
namespace {

// VsHLine's edge: a span that starts outside the picture is dropped whole (not cut
// at column 0); one that runs past the right edge is cut there.
struct SpansFromInside {
  struct Line {
    core::PictureRow row;
    void Fill(int32_t x, int64_t len, uint8_t colour) {
      if (x >= 0 && x < VirtualWidth) row.Fill(x, len, colour);
    }
  };
  Line Row(int32_t y) const { return {Picture().Row(y)}; }
  // Every step's span is stored: a narrower one may start inside where the widest is dropped.
  bool InOneBank(int32_t) const { return false; }
  // The picture's rows for the widest spans that lie wholly inside: there every
  // narrower one on the row is inside too, so the widest alone leaves the same pixels.
  core::WindowRows Rows(int32_t top, int32_t count, int32_t left, int64_t len, core::Reach reach) const {
    return Picture().Rows(top, count, left, len, reach);
  }
  int32_t RowWidth() const { return VirtualWidth; }
};

// VsLine's edge: the first point outside the picture ends the line; nothing after
// it is drawn, the end point included.
class EndsAtEdge {
 public:
  class Line {
   public:
    Line(bool* ended, int32_t y) : ended_(ended), y_(y) {}
    void Pixel(int32_t x, uint8_t colour) {
      if (*ended_ || !Inside(x, y_)) {
        *ended_ = true;
        return;
      }
      VirtualScreen[x + VirtualWidth * y_] = colour;
    }

   private:
    bool* ended_;
    int32_t y_;
  };
  Line Row(int32_t y) const { return {&ended_, y}; }

 private:
  mutable bool ended_ = VirtualScreen == nullptr;
};

}  // namespace
}  // namespace zelmora::vscreen

using namespace zelmora::vscreen;

void VsHLine(int16_t x, int16_t y, int16_t len) { SpansFromInside{}.Row(y).Fill(x, len, DrawColor); }

void VsVLine(int16_t x, int16_t y, int16_t len) {
  // A negative length draws nothing (it would reach every row below as unsigned).
  if (!Inside(x, y) || len < 0) return;
  const int32_t last = std::min<int32_t>(int32_t{y} + len, VirtualHeight - 1);
  for (int32_t row = y; row <= last; ++row) Picture().Row(row).Pixel(x, DrawColor);
}

void VsLine(int16_t x, int16_t y, int16_t dx, int16_t dy) { zelmora::core::WalkLine(EndsAtEdge{}, x, y, dx, dy, DrawColor); }

void VsCircle(int16_t cx, int16_t cy, int16_t r) { zelmora::core::WalkCircle(Picture(), cx, cy, r, DrawColor); }

void VsFillCircle(int16_t cx, int16_t cy, int16_t r) {
  zelmora::core::WalkFillCircle(SpansFromInside{}, cx, cy, r, DrawColor);
}
