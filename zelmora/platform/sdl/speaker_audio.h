// The PC speaker through SDL audio: a square wave at the tone's frequency while
// it is on. Without an audio device the speaker is silent, which is no error.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>

#include "zelmora/platform/frontend/tone_schedule.h"

namespace pc::sdl {

class SpeakerAudio {
 public:
  SpeakerAudio();  // opens the default output device, silent
  ~SpeakerAudio();
  SpeakerAudio(const SpeakerAudio&) = delete;
  SpeakerAudio& operator=(const SpeakerAudio&) = delete;
  void Tone(uint16_t hz, uint64_t nowMicros);  // 0 turns it off

 private:
  static void Fill(void* self, Uint8* stream, int length);  // runs on SDL's audio thread

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  // Shared with the audio thread, under SDL_LockAudioDevice.
  std::optional<frontend::ToneSchedule> schedule_;
  double phase_ = 0;
};

}  // namespace pc::sdl
