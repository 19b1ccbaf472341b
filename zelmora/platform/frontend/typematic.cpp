// Repeat timing of the held key.
#include "zelmora/platform/frontend/typematic.h"

namespace pc::frontend {

// Tracks one repeating key and the time its next repeat is due.
void Typematic::Press(Key key, uint64_t now) {
  key_ = key;
  next_ = now + kRepeatDelayMicros;
}

void Typematic::Release(Key key) {
  if (key == key_) Stop();
}

void Typematic::Stop() { key_ = Key::None; }

uint32_t Typematic::Due(uint64_t now) {
  if (key_ == Key::None || now < next_) return 0;
  // The repeat at next_ itself counts too: 100000 microseconds past it gives 2. Advancing by whole
  // periods keeps late calls from shifting the rhythm.
  const uint64_t count = (now - next_) / kRepeatPeriodMicros + 1;
  next_ += count * kRepeatPeriodMicros;
  return count > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(count);
}

}  // namespace pc::frontend
