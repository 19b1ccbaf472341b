// The engine's steps: the saved background shifted in place, the newly covered
// strip read from the screen, the image composed over it off the screen; after
// the retrace wait only whole composed rows and the uncovered strip are written.
#include <cstring>

#include "zelmora/core/graphstate.h"
#include "zelmora/core/timing.h"
#include "zelmora/sprite/engine.h"
#include "zelmora/sprite/engine_internal.h"
#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/sprite_internal.h"

namespace zelmora::sprite {
namespace {

constexpr uint32_t kMaxStep = 16;
constexpr uint32_t kMaxWidth = 255;

// The table is built before the strip goes into TmpBuffer: ComposeSprite
// building it there later would overwrite the strip.
void EnsureTable(Sprite& image) {
  if (image.hashSize == 0) BuildHash(image);
}

}  // namespace

bool CanStep(const Sprite& image, const Sprite& background, uint8_t step, bool across) {
  if (image.width == 0 || image.width > kMaxWidth || image.height == 0 || TmpBuffer == nullptr) return false;
  if (background.pixels == nullptr || background.planes < 2) return false;
  if (background.width != image.width || background.height != image.height) return false;
  if (!RecordFitsBlocks(image) || !RecordFitsBlocks(background)) return false;
  return across ? step < image.width : step < image.height;
}

void StepAcross(bool right, Sprite& image, Sprite& background) {
  const uint32_t w = static_cast<uint8_t>(background.width), h = background.height, s = SpriteStep;
  const int32_t x = background.x, y = background.y;
  const int32_t nx = right ? x + static_cast<int32_t>(s) : x - static_cast<int32_t>(s);
  uint8_t* saved = background.pixels;
  uint8_t* composed = saved + w * h;
  EnsureTable(image);
  uint8_t* strip = TmpBuffer;
  for (uint32_t r = 0; r < h; ++r) {
    uint8_t* row = saved + r * w;
    if (right) {
      std::memcpy(strip + r * s, row, s);
      std::memmove(row, row + s, w - s);
      GetRow(row + w - s, x + static_cast<int32_t>(w), y + static_cast<int32_t>(r), s);
    } else {
      std::memcpy(strip + r * s, row + w - s, s);
      CopyBackward(row + s, row, static_cast<int16_t>(w - s));
      GetRow(row, nx, y + static_cast<int32_t>(r), s);
    }
  }
  ComposeSprite(composed, saved, image);
  WaitRetrace();
  // The uncovered strip and the composed row lie side by side: one span per row.
  uint8_t line[kMaxStep + kMaxWidth];
  for (uint32_t r = 0; r < h; ++r) {
    if (right) {
      std::memcpy(line, strip + r * s, s);
      std::memcpy(line + s, composed + r * w, w);
      PutRow(x, y + static_cast<int32_t>(r), line, s + w);
    } else {
      std::memcpy(line, composed + r * w, w);
      std::memcpy(line + w, strip + r * s, s);
      PutRow(nx, y + static_cast<int32_t>(r), line, w + s);
    }
  }
  background.x = static_cast<int16_t>(nx);
  ScreenDirty = 1;
}

void StepAlong(bool down, Sprite& image, Sprite& background) {
  const uint32_t w = static_cast<uint8_t>(background.width), h = background.height, s = SpriteStep;
  const int32_t x = background.x, y = background.y;
  const int32_t ny = down ? y + static_cast<int32_t>(s) : y - static_cast<int32_t>(s);
  uint8_t* saved = background.pixels;
  uint8_t* composed = saved + w * h;
  EnsureTable(image);
  uint8_t* strip = TmpBuffer;
  const uint32_t kept = (h - s) * w;
  if (down) {
    std::memcpy(strip, saved, s * w);
    std::memmove(saved, saved + s * w, kept);
    for (uint32_t i = 0; i < s; ++i) GetRow(saved + kept + i * w, x, y + static_cast<int32_t>(h + i), w);
  } else {
    std::memcpy(strip, saved + kept, s * w);
    CopyBackward(saved + s * w, saved, static_cast<int16_t>(kept));
    for (uint32_t i = 0; i < s; ++i) GetRow(saved + i * w, x, ny + static_cast<int32_t>(i), w);
  }
  ComposeSprite(composed, saved, image);
  WaitRetrace();
  if (down) {
    for (uint32_t i = 0; i < s; ++i) PutRow(x, y + static_cast<int32_t>(i), strip + i * w, w);
    for (uint32_t r = 0; r < h; ++r) PutRow(x, ny + static_cast<int32_t>(r), composed + r * w, w);
  } else {
    for (uint32_t r = 0; r < h; ++r) PutRow(x, ny + static_cast<int32_t>(r), composed + r * w, w);
    for (uint32_t i = 0; i < s; ++i) PutRow(x, ny + static_cast<int32_t>(h + i), strip + i * w, w);
  }
  background.y = static_cast<int16_t>(ny);
  ScreenDirty = 1;
}

}  // namespace zelmora::sprite
