// The sprite both target tests draw: 12 x 9 with runs of 1 to 4 pixels and holes,
// its pixels in a vector of the test (not the far heap); a run table made for it
// is released with it.
#pragma once
#include <cstdint>
#include <vector>

#include "zelmora/sprite/sprite.h"

namespace targetscheck {

class HoledSprite {
 public:
  HoledSprite();
  ~HoledSprite();
  HoledSprite(const HoledSprite&) = delete;
  HoledSprite& operator=(const HoledSprite&) = delete;

  Sprite record{};
  std::vector<uint8_t> pixels;
};

}  // namespace targetscheck
