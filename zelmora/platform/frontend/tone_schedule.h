// What the speaker sounds, sample by sample: the tone that is on, and the rest
// of a tone that was switched off before the audio device had played it for as
// long as it was on (a 5 ms beep inside one audio buffer still sounds 5 ms).
#pragma once
#include <cstdint>

namespace pc::frontend {

class ToneSchedule {
 public:
  explicit ToneSchedule(int rate) : rate_(rate) {}
  void Set(uint16_t hz, uint64_t nowMicros);  // 0: off
  uint16_t NextSample();                      // the frequency of the next sample; 0 for silence

 private:
  int rate_;
  uint16_t hz_ = 0;
  uint64_t onSince_ = 0;
  uint64_t played_ = 0;  // samples of the tone now on
  uint16_t owedHz_ = 0;
  uint64_t owed_ = 0;
};

}  // namespace pc::frontend
