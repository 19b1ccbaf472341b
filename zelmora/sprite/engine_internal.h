// Internals of the sprite engine: the steps that MoveSprite's commands run.
#pragma once
#include <cstdint>

#include "zelmora/sprite/sprite.h"

namespace zelmora::sprite {

// True when the pair is within the engine's limits for a step of `step` pixels:
// an image at most 255 wide, its background record of the same size with both
// planes, records that fit their blocks, and a step smaller than the width (across) or the height (along).
bool CanStep(const Sprite& image, const Sprite& background, uint8_t step, bool across);

// One step of SpriteStep pixels: right or left (across), down or up (along).
// All screen reads come before the retrace wait, all writes after it.
void StepAcross(bool right, Sprite& image, Sprite& background);
void StepAlong(bool down, Sprite& image, Sprite& background);

}  // namespace zelmora::sprite
