// Taking a sprite off the screen where the screen still shows it: a pixel that
// was drawn over since keeps its new colour.
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/platform/platform.h"
#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/sprite_internal.h"

using namespace zelmora::sprite;

void EraseSprite(int16_t x, int16_t y, Sprite& sprite, const Sprite& saved) {
  if (!HasPlane(sprite, 0) || !HasPlane(saved, 0) || !RecordFitsBlocks(sprite) || !RecordFitsBlocks(saved)) return;
  const uint32_t savedBytes = PlaneBytes(saved);
  for (int32_t r = 0; r < DrawnRows(sprite); ++r) {
    const int32_t sy = y + r;
    if (!zelmora::core::RowVisible(sy)) continue;
    for (int32_t c = 0; c < sprite.width; ++c) {
      const uint32_t index = static_cast<uint32_t>(r) * sprite.width + c;
      const uint8_t pixel = sprite.pixels[index];
      const int32_t sx = x + c;
      if (pixel == 0 || sx < 0 || sx >= ScreenWidth || index >= savedBytes) continue;
      const uint8_t bank = zelmora::core::BankOf(sx, sy);
      zelmora::core::MoveWriteBank(bank);
      zelmora::core::MoveReadBank(bank);
      const uint16_t offset = zelmora::core::PixelOffset(sx, sy, ScreenWidth);
      if (platform::ReadView()[offset] == pixel) platform::WriteView()[offset] = saved.pixels[index];
    }
  }
}
