// The keyboard's own repeat: the key held last repeats after half a second,
// 10.9 times a second, as a PC keyboard does at its power-on setting.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

namespace pc::sdl {

constexpr uint64_t kRepeatDelayMicros = 500000;
constexpr uint64_t kRepeatPeriodMicros = 91743;  // 10.9 per second

class Typematic {
 public:
  // `key` went down at `now`; it becomes the repeating key.
  void Press(SDL_Scancode key, uint64_t now);
  void Release(SDL_Scancode key);  // ends the repeat when `key` is the repeating one
  void Stop();                     // no key repeats (the window lost the keyboard)
  // How many repeats of the held key fell due up to `now` since the last call.
  uint32_t Due(uint64_t now);
  SDL_Scancode Held() const { return key_; }  // SDL_SCANCODE_UNKNOWN when none

 private:
  SDL_Scancode key_ = SDL_SCANCODE_UNKNOWN;
  uint64_t next_ = 0;
};

}  // namespace pc::sdl
