// The speaker's tone over the audio samples.
#include "zelmora/platform/frontend/tone_schedule.h"

namespace pc::frontend {

// Makes a tone last as many samples as the time it was on: switching off records the samples still
// owed, and NextSample plays those before silence.
void ToneSchedule::Set(uint16_t hz, uint64_t nowMicros) {
  if (hz != 0) {
    if (hz_ == 0) {
      onSince_ = nowMicros;
      played_ = 0;
    }
    hz_ = hz;
    owed_ = 0;
    return;
  }
  if (hz_ == 0) return;
  const uint64_t lasted = (nowMicros - onSince_) * static_cast<uint64_t>(rate_) / 1000000u;
  // At 44100 samples a second, 5 ms is 220 samples; with 100 played, 120 are owed.
  owed_ = lasted > played_ ? lasted - played_ : 0;
  owedHz_ = hz_;
  hz_ = 0;
}

uint16_t ToneSchedule::NextSample() {
  if (hz_ != 0) {
    ++played_;
    return hz_;
  }
  if (owed_ == 0) return 0;
  --owed_;
  return owedHz_;
}

}  // namespace pc::frontend
