// Plane 0 at double size with its staircase edges smoothed. The passes read the
// same plane 0 that the doubled image shows, so they never smooth one picture with
// the shapes of another (a record's hashPlane may name any plane).
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/screen_target.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/sprite_internal.h"

uint8_t SmoothMode = 2;

namespace zelmora::sprite {
namespace {

void Plot(int32_t x, int32_t y, uint8_t colour) { core::ScreenRow(y).Pixel(x, colour); }
uint8_t Peek(int32_t x, int32_t y) { return core::ReadPixel(x, y); }

// Screen pass: on each doubled row, a block that differs from both horizontal
// neighbours gets one pixel of each neighbour's colour at its edges.
void ScreenPass(int32_t x, int32_t y, int32_t w, int32_t rows) {
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t yy = y + 2 * r;
    uint8_t a = Peek(x, yy);
    uint8_t b = Peek(x + 2, yy);
    for (int32_t k = 1; k <= w - 2; ++k) {
      const int32_t xx = x + 2 * k;
      const uint8_t c = Peek(xx + 2, yy);
      if (b != a && b != c) {
        Plot(xx, yy + 1, a);
        Plot(xx + 1, yy, c);
        a = c;
      } else {
        a = b;
      }
      b = c;
    }
  }
}

// Pass A fills the inner corners of diagonal steps towards the lower neighbours;
// pass B (restoreIsolated) then gives isolated pixels their whole block back.
void SourcePasses(int32_t x, int32_t y, const uint8_t* p, int32_t w, int32_t rows, bool restoreIsolated) {
  auto at = [p, w](int32_t r, int32_t k) { return p[r * w + k]; };
  for (int32_t r = 0; r + 1 < rows; ++r) {
    for (int32_t k = 1; k <= w - 2; ++k) {
      const uint8_t v = at(r, k);
      const int32_t xx = x + 2 * k, yy = y + 2 * r;
      if (v == at(r + 1, k - 1)) Plot(xx - 1, yy + 1, v);
      if (v == at(r + 1, k + 1)) {
        Plot(xx + 2, yy + 1, v);
        Plot(xx + 1, yy + 2, v);
      }
      if (v == at(r + 1, k - 1)) Plot(xx, yy + 2, v);
    }
  }
  if (!restoreIsolated) return;
  for (int32_t r = 1; r + 1 < rows; ++r) {
    for (int32_t k = 1; k <= w - 2; ++k) {
      const uint8_t v = at(r, k);
      if (v == at(r, k - 1) || v == at(r + 1, k) || v == at(r, k + 1) || v == at(r - 1, k)) continue;
      const int32_t xx = x + 2 * k, yy = y + 2 * r;
      Plot(xx, yy, v);
      Plot(xx + 1, yy, v);
      Plot(xx, yy + 1, v);
      Plot(xx + 1, yy + 1, v);
    }
  }
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

void PutImageSmooth(int16_t x, int16_t y, Sprite* sprite) {
  if (!RecordFitsBlocks(*sprite)) return;
  sprite->x = x;
  sprite->y = y;
  PutImageZoomXY(2, 2, x, y, sprite);
  if (!HasPlane(*sprite, 0)) return;
  const uint8_t savedColor = DrawColor;
  const int32_t w = sprite->width, rows = DrawnRows(*sprite);
  if (SmoothMode > 1) ScreenPass(x, y, w, rows);
  SourcePasses(x, y, sprite->pixels, w, rows, SmoothMode == 0);
  DrawColor = savedColor;
  ScreenDirty = 1;
}
