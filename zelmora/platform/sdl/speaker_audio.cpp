// Square-wave tones for the speaker.
#include "zelmora/platform/sdl/speaker_audio.h"

#include <cmath>

namespace pc::sdl {

namespace {
constexpr int kRate = 44100;
constexpr Uint16 kBufferSamples = 512;
constexpr int16_t kAmplitude = 4000;
}  // namespace

SpeakerAudio::SpeakerAudio() {
  // Leaving early keeps device_ at 0, which turns Tone() and the destructor into no-ops.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SpeakerAudio::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The final 0 allows no format changes, so SDL converts where needed and Fill() can rely on
  // 16-bit mono.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = have.freq;
  // SDL opens the device paused. The schedule must exist before the unpause, since Fill()
  // dereferences it unchecked.
  schedule_.emplace(rate_);
  SDL_PauseAudioDevice(device_, 0);
}

SpeakerAudio::~SpeakerAudio() {
  if (device_ == 0) return;
  // Closing comes first, so the callback has stopped before the members it uses are destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SpeakerAudio::Tone(uint16_t hz, uint64_t nowMicros) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  schedule_->Set(hz, nowMicros);
  SDL_UnlockAudioDevice(device_);
}

void SpeakerAudio::Fill(void* self, Uint8* stream, int length) {
  auto& speaker = *static_cast<SpeakerAudio*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int samples = length / static_cast<int>(sizeof(int16_t));
  for (int i = 0; i < samples; ++i) {
    const uint16_t hz = speaker.schedule_->NextSample();
    if (hz == 0) {
      out[i] = 0;
      continue;
    }
    // The phase counts cycles and carries over between buffers. At 441 Hz and 44100 samples a
    // second it grows by 0.01, giving about 50 samples high, then 50 low.
    speaker.phase_ += static_cast<double>(hz) / speaker.rate_;
    speaker.phase_ -= std::floor(speaker.phase_);
    out[i] = speaker.phase_ < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
  }
}

}  // namespace pc::sdl
