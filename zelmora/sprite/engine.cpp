// The engine's entry points: making an engine sprite, the move commands and their
// refusal rule, animation, the step and shown-row settings and the plane 0 puts.
#include "zelmora/sprite/engine.h"

#include <algorithm>

#include "zelmora/core/graphstate.h"
#include "zelmora/platform/platform.h"
#include "zelmora/sprite/engine_internal.h"
#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/text/message.h"

uint8_t SpriteStep = 2;

namespace zelmora::sprite {
namespace {

constexpr uint8_t kMinStep = 1;
constexpr uint8_t kMaxStep = 16;

// The refusal rule: a step is taken only from a place where the image lies
// wholly on the screen to another such place. On the screen this is the
// unsigned rule (s <= B.y for up, B.x <= ScreenWidth - s - width for right, ...);
// computed in 32 bits, no position or size wraps at 16 bits onto the screen.
bool OnScreen(int32_t x, int32_t y, const Sprite& image) {
  return x >= 0 && y >= 0 && x + image.width <= ScreenWidth && y + image.height <= ScreenHeight;
}

bool Fits(const Sprite& image, const Sprite& b, int32_t dx, int32_t dy) {
  return OnScreen(b.x, b.y, image) && OnScreen(b.x + dx, b.y + dy, image);
}

// B.x and B.y brought back to where the whole image lies on the screen
// (16-bit unsigned minimum), then plane 0 drawn there.
void Redraw(Sprite& image, Sprite& b) {
  b.x = static_cast<int16_t>(std::min<uint16_t>(static_cast<uint16_t>(b.x), static_cast<uint16_t>(ScreenWidth - image.width)));
  b.y = static_cast<int16_t>(std::min<uint16_t>(static_cast<uint16_t>(b.y), static_cast<uint16_t>(ScreenHeight - image.height)));
  ShowSprite(b.x, b.y, image);
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

void InitSprite(int16_t x, int16_t y, Sprite* image, Sprite* background) {
  if (!RecordFitsBlocks(*image)) return;
  const uint16_t w = image->width;
  const uint8_t h = image->height;
  // The size is taken whole: beyond 65,535 bytes the heap refuses it, where a
  // 16-bit product would wrap to a block the steps overrun.
  auto* block = static_cast<uint8_t*>(platform::FarAlloc(2u * w * h));
  if (block == nullptr) {
    ShowError("No memory to InitSprite", ErrorFatal);
    return;
  }
  // A fresh record: whatever it held before is neither released nor trusted.
  background->pixels = block;
  background->width = w;
  background->height = h;
  background->shownRows = h;
  background->planes = 2;
  background->hashPlane = 0;
  background->hashSize = 0;
  GrabImage(x, y, background);
  BuildHash(image);
  ShowSprite(x, y, image);
  background->x = x;
  background->y = y;
}

uint8_t MoveSprite(uint8_t command, Sprite* image, Sprite* background) {
  if (!RecordFitsBlocks(*image) || !RecordFitsBlocks(*background)) return command;
  const uint8_t s = SpriteStep;
  const bool across = command == SpriteRight || command == SpriteLeft;
  switch (command) {
    case SpriteRestore: ShowImage(background->x, background->y, background); return 0;
    case SpriteRegrab: GrabImage(background->x, background->y, background); return 0;
    case SpriteUp:
    case SpriteRight:
    case SpriteDown:
    case SpriteLeft:
    case SpriteSink:
    case SpriteRise: break;
    default: Redraw(*image, *background); return 0;
  }
  bool fits = CanStep(*image, *background, s, across);
  switch (command) {
    case SpriteUp: fits = fits && Fits(*image, *background, 0, -s); break;
    case SpriteRight: fits = fits && Fits(*image, *background, s, 0); break;
    case SpriteDown: fits = fits && Fits(*image, *background, 0, s); break;
    case SpriteLeft: fits = fits && Fits(*image, *background, -s, 0); break;
    case SpriteSink: fits = fits && Fits(*image, *background, 0, s) && image->shownRows > s; break;
    default: fits = fits && Fits(*image, *background, 0, -s) && int32_t{image->height} - s > image->shownRows; break;
  }
  if (!fits) return command;
  if (command == SpriteSink) image->shownRows = static_cast<uint8_t>(image->shownRows - s);
  if (command == SpriteRise) image->shownRows = static_cast<uint8_t>(image->shownRows + s);
  if (across) {
    StepAcross(command == SpriteRight, *image, *background);
  } else {
    StepAlong(command == SpriteDown || command == SpriteSink, *image, *background);
  }
  return 0;
}

uint8_t AnimateSprite(uint8_t command, Sprite* image, Sprite* background) {
  if (!RecordFitsBlocks(*image) || !RecordFitsBlocks(*background)) return command;
  uint8_t next = static_cast<uint8_t>(image->hashPlane + 1);
  if (next >= image->planes) next = 0;
  image->hashPlane = next;
  BuildHash(image);
  return MoveSprite(command, image, background);
}

void SetSpriteStep(uint8_t step) { SpriteStep = std::clamp(step, kMinStep, kMaxStep); }

void SetSpriteRows(uint8_t rows, Sprite* sprite) {
  if (rows > sprite->height) rows = sprite->height;
  sprite->shownRows = rows < 1 ? 1 : rows;
}

void ShowImage(int16_t x, int16_t y, Sprite* sprite) { PutImage(0, x, y, sprite); }

void ShowSprite(int16_t x, int16_t y, Sprite* sprite) { PutSprite(0, x, y, sprite); }
