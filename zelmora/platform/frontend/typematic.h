// The keyboard's own repeat: the key held last repeats after half a second,
// 10.9 times a second, as a PC keyboard does at its power-on setting.
#pragma once
#include <cstdint>

#include "zelmora/platform/frontend/key_map.h"

namespace pc::frontend {

constexpr uint64_t kRepeatDelayMicros = 500000;
constexpr uint64_t kRepeatPeriodMicros = 91743;  // 10.9 per second

class Typematic {
 public:
  // `key` went down at `now`; it becomes the repeating key.
  void Press(Key key, uint64_t now);
  void Release(Key key);  // ends the repeat when `key` is the repeating one
  void Stop();                     // no key repeats (the window lost the keyboard)
  // How many repeats of the held key fell due up to `now` since the last call.
  uint32_t Due(uint64_t now);
  Key Held() const { return key_; }  // Key::None when none

 private:
  Key key_ = Key::None;
  uint64_t next_ = 0;
};

}  // namespace pc::frontend
