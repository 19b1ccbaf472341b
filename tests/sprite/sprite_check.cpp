/*
 * Sets up what the sprite tests work on: a graphics screen of one known colour, records whose
 * pixels sit in far-heap blocks left to the caller, and byte sequences with predictable values.
 */
#include "sprite_check.h"

#include <algorithm>
#include <cstring>

#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

namespace spritecheck {

Sprite MakeSprite(uint16_t w, uint8_t h, uint8_t planes, const std::vector<uint8_t>& pixels) {
  // Counted in 32 bits because a record can pass 65535 bytes: 640 x 200 x 1 is 128000.
  const uint32_t bytes = uint32_t{w} * h * planes;
  Sprite s{};
  s.pixels = static_cast<uint8_t*>(platform::FarAlloc(bytes));
  std::memset(s.pixels, 0, bytes);
  // Pixels beyond the block are dropped: 32 given to a 5 x 5 x 1 record copy only 25.
  std::copy_n(pixels.begin(), std::min<std::size_t>(pixels.size(), bytes), s.pixels);
  s.width = w;
  s.height = h;
  s.shownRows = h;
  s.planes = planes;
  return s;
}

void OnBackground::SetUp() {
  testsupport::StartGraphics(0x101);
  testsupport::WindowsAtBankZero();
  testsupport::FillScreen(200);
}

std::vector<uint8_t> Counting(std::size_t n, uint8_t first, uint8_t step) {
  std::vector<uint8_t> v(n);
  // From 250 in steps of 3, the third byte is 256, stored as 0.
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(first + i * step);
  return v;
}

std::vector<uint8_t> SpriteFileBytes(uint16_t w, uint16_t h, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> bytes(4 + body.size());
  bytes[0] = static_cast<uint8_t>(w);
  // A width of 300 is stored as 44, then 1.
  bytes[1] = static_cast<uint8_t>(w >> 8);
  bytes[2] = static_cast<uint8_t>(h);
  bytes[3] = static_cast<uint8_t>(h >> 8);
  std::copy(body.begin(), body.end(), bytes.begin() + 4);
  return bytes;
}

}  // namespace spritecheck
