// Repeat timing of the held key.
#include "zelmora/platform/sdl/typematic.h"

namespace pc::sdl {

void Typematic::Press(SDL_Scancode key, uint64_t now) {
  key_ = key;
  next_ = now + kRepeatDelayMicros;
}

void Typematic::Release(SDL_Scancode key) {
  if (key == key_) Stop();
}

void Typematic::Stop() { key_ = SDL_SCANCODE_UNKNOWN; }

uint32_t Typematic::Due(uint64_t now) {
  if (key_ == SDL_SCANCODE_UNKNOWN || now < next_) return 0;
  // Late calls catch up without drift: with next_ at 500000 and now at 600000, two repeats are due
  // and next_ becomes 683486.
  const uint64_t count = (now - next_) / kRepeatPeriodMicros + 1;
  next_ += count * kRepeatPeriodMicros;
  return count > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(count);
}

}  // namespace pc::sdl
