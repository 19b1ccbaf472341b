// The clock: time of day since a midnight at power-on, delays and the speaker.
#include "zelmora/platform/pc/machine.h"
#include "zelmora/platform/platform.h"

namespace platform {

// Time, delays and tones pass through the current front end, whose clock is the only time source
// here; the machine itself stores just the speaker's pitch and the random state.
TimeOfDay GetTimeOfDay() {
  pc::detail::Count(0x21, 0x2C);
  // The remainder wraps at midnight. 3,661,230,000 microseconds give 366,123 hundredths, which
  // split into 01:01:01.23.
  const uint64_t hundredths = pc::ClockMicros() / 10000 % (24ull * 60 * 60 * 100);
  return {static_cast<uint8_t>(hundredths / 360000), static_cast<uint8_t>(hundredths / 6000 % 60),
          static_cast<uint8_t>(hundredths / 100 % 60), static_cast<uint8_t>(hundredths % 100)};
}

void Delay(uint16_t ms) {
  pc::Frontend* frontend = pc::CurrentFrontend();
  frontend->OnPoll(pc::Poll::Delay);
  frontend->Sleep(uint64_t{ms} * 1000);
}

void SoundOn(uint16_t hz) {
  pc::detail::M().speakerHz = hz;
  pc::CurrentFrontend()->OnSpeaker(hz);
}

void SoundOff() { SoundOn(0); }

int Rand() {
  uint32_t& next = pc::detail::M().randNext;
  // Unsigned arithmetic wraps at 32 bits. The state 1 of a new machine yields 16838 first, and
  // rebuilding the machine restarts the sequence.
  next = next * 1103515245u + 12345u;
  return static_cast<int>(next / 65536 % 32768);
}

}  // namespace platform

namespace pc {

uint16_t SpeakerHz() { return detail::M().speakerHz; }

uint64_t ClockMicros() { return CurrentFrontend()->NowMicros(); }

}  // namespace pc
