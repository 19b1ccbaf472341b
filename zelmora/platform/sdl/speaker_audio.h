// The PC speaker through SDL audio: a square wave at the tone's frequency while
// it is on. A tone shorter than one audio buffer still sounds for its length.
// Without an audio device the speaker is silent, which is no error.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

namespace zelmora::sdl {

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
  uint64_t onSince_ = 0;  // of the tone now on; main thread only
  // Shared with the audio thread, under SDL_LockAudioDevice.
  uint16_t hz_ = 0;
  uint32_t playedSamples_ = 0;  // of the tone now on
  uint16_t owedHz_ = 0;         // a tone that ended before it was heard in full
  uint32_t owedSamples_ = 0;
  double phase_ = 0;
};

}  // namespace zelmora::sdl
