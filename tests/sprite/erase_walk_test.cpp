// EraseSprite against its transcription one pixel at a time: for each drawn pixel
// the saved plane reaches, both windows onto the pixel's bank (each moved only when
// elsewhere), then the saved byte where the screen still shows the drawn one. The
// same pixels, window calls and banks left behind, for random sprites over a screen
// that shows them in part, across bank boundaries and the screen's edges, on every card.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sprite_check.h"
#include "support/graphics.h"
#include "zelmora/core/bank_internal.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

namespace {

void PlainErase(int32_t x, int32_t y, const Sprite& sprite, const Sprite& saved) {
  const uint32_t savedBytes = uint32_t{saved.width} * saved.height;
  const int32_t rows = sprite.shownRows < sprite.height ? sprite.shownRows : sprite.height;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < sprite.width; ++c) {
      const uint32_t index = static_cast<uint32_t>(r) * sprite.width + c;
      const uint8_t drawn = sprite.pixels[index];
      const int32_t px = x + c, py = y + r;
      if (drawn == 0 || index >= savedBytes || !zelmora::core::PixelVisible(px, py)) continue;
      const uint8_t bank = zelmora::core::BankOf(px, py);
      zelmora::core::MoveWriteBank(bank);
      zelmora::core::MoveReadBank(bank);
      const uint32_t offset = zelmora::core::PixelOffset(px, py, ScreenWidth);
      if (platform::ReadView()[offset] == drawn) platform::WriteView()[offset] = saved.pixels[index];
    }
  }
}

using Outcome = testsupport::MemoryOutcome;
using testsupport::DrawOverMemory;

class EraseRows : public ::testing::TestWithParam<testsupport::Card> {
 protected:
  void SetUp() override { testsupport::StartGraphics(0x101, testsupport::MachineWith(GetParam())); }
};

TEST_P(EraseRows, RestoresWhatOnePixelAtATimeRestores) {
  std::mt19937 random(GetParam().granularityKB * 7 + GetParam().windowBAttributes);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  constexpr int kBankRows[] = {0, 102, 204, 307, 409, 480};
  std::vector<uint8_t> memory(pc::VideoMemorySize());
  for (uint8_t& m : memory) m = static_cast<uint8_t>(pick(0, 3));
  Outcome routine, plain;
  int crossing = 0;
  for (int round = 0; round < 600; ++round) {
    const auto w = static_cast<uint16_t>(pick(1, 40));
    const auto h = static_cast<uint8_t>(pick(1, 30));
    // Few colours, so that the screen shows a sprite's pixel in many places and not in others.
    std::vector<uint8_t> pixels(std::size_t{w} * h), back(pixels.size());
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(pick(0, 2) == 0 ? 0 : pick(1, 3));
    for (uint8_t& p : back) p = static_cast<uint8_t>(pick(0, 255));
    Sprite sprite = spritecheck::MakeSprite(w, h, 1, pixels);
    if (pick(0, 3) == 0) sprite.shownRows = static_cast<uint8_t>(pick(0, h));
    // Now and then a saved plane that ends inside the sprite's rows.
    const auto savedH = static_cast<uint8_t>(pick(0, 3) == 0 ? pick(1, h) : h);
    Sprite saved = spritecheck::MakeSprite(w, savedH, 1, std::vector<uint8_t>(back.begin(), back.begin() + std::size_t{w} * savedH));
    const int16_t y = static_cast<int16_t>(pick(0, 2) ? kBankRows[pick(0, 5)] - pick(0, h) : pick(-h, 480));
    const int16_t x = static_cast<int16_t>(pick(0, 2) ? pick(0, 640 - w) : pick(-w, 640));
    const uint8_t bank = static_cast<uint8_t>(pick(0, 4) * BankStep);
    DrawOverMemory(memory, bank, [&] { EraseSprite(x, y, sprite, saved); }, routine);
    DrawOverMemory(memory, bank, [&] { PlainErase(x, y, sprite, saved); }, plain);
    const auto where = ::testing::Message() << w << "x" << int(h) << " (" << int(sprite.shownRows) << " shown, "
                                            << int(savedH) << " saved) at " << x << "," << y;
    testsupport::ExpectSameOutcome(routine, plain, where);
    crossing += plain.windowCalls > 1;
    FreeSprite(saved);
    FreeSprite(sprite);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(crossing, 100) << "too few erases reached a second bank";
}

INSTANTIATE_TEST_SUITE_P(Cards, EraseRows, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

}  // namespace
