// Re-making sprites from the screen at a new size, and the backward copy the
// engine's steps move their rows with.
#include <cstring>

#include "zelmora/platform/platform.h"
#include "zelmora/sprite/engine.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/text/message.h"

using namespace zelmora::sprite;

void ReMakeSprite(uint8_t planes, int16_t x, int16_t y, uint16_t width, uint8_t height, Sprite* sprite) {
  if (!RecordFitsBlocks(*sprite)) return;
  // A record with no planes holds no block: after FreeSprite the old pointer is
  // stale and must not be resized. The size is taken whole, never wrapped at 16 bits.
  const uint32_t bytes = uint32_t{width} * height * planes;
  void* old = sprite->planes != 0 ? sprite->pixels : nullptr;
  const uint32_t kept = old != nullptr ? platform::FarBytesFrom(old) : 0;
  auto* block = static_cast<uint8_t*>(platform::FarRealloc(old, bytes));
  if (block == nullptr) {
    ShowError("No memory to ReMakeSprite", ErrorFatal);
    return;
  }
  // What the block gained starts clear, not with heap garbage.
  if (kept < bytes) std::memset(block + kept, 0, bytes - kept);
  sprite->pixels = block;
  sprite->width = width;
  sprite->height = height;
  sprite->shownRows = height;
  sprite->hashPlane = 0;
  sprite->planes = planes;
  sprite->x = x;
  sprite->y = y;
  FreeHash(sprite);
  uint8_t* row = block;
  for (int32_t i = 0; i < height; ++i, row += width) GetRow(row, x, y + i, width);
}

void ResizeSprite(int16_t width, uint8_t height, Sprite* image, Sprite* background) {
  if (!RecordFitsBlocks(*image) || !RecordFitsBlocks(*background)) return;
  const int16_t x = background->x, y = background->y;
  MoveSprite(SpriteRestore, image, background);
  ReMakeSprite(1, x, y, static_cast<uint16_t>(width), height, image);
  ReMakeSprite(2, x, y, static_cast<uint16_t>(width), height, background);
  FreeHash(image);
  FreeHash(background);
}

void CopyBackward(uint8_t* destination, const uint8_t* source, int16_t count) {
  if (count <= 0 || !BlockHolds(destination, uint32_t(count)) || !BlockHolds(source, uint32_t(count))) return;
  // Moving up, or apart, the last-first copy is what memmove does.
  if (destination >= source || destination + count <= source) {
    std::memmove(destination, source, static_cast<size_t>(count));
    return;
  }
  for (int32_t i = count - 1; i >= 0; --i) destination[i] = source[i];
}
