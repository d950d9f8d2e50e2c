#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace eng {

bool SdlAudioDevice::Open() {
  if (device_) return true;
  error_.clear();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error_ = std::string("SDL audio init failed: ") + SDL_GetError();
      return false;
    }
    ownsSubsystem_ = true;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = Audio::kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = Audio::kOutputChannels;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  // No allowed changes: SDL converts to whatever the hardware wants, we always mix 48 kHz stereo.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error_ = std::string("SDL audio device failed to open: ") + SDL_GetError();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return false;
  }
  rate_ = have.freq;
  frames_ = 0;
  SDL_PauseAudioDevice(device_, 0);
  Log::Info(std::string("Audio device open (") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(rate_) + " Hz)");
  return true;
}

void SdlAudioDevice::Close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    device_ = 0;
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem_ = false;
}

uint64_t SdlAudioDevice::FramesMixed() const { return frames_.load(); }

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int len) {
  auto* dev = static_cast<SdlAudioDevice*>(self);
  float* out = reinterpret_cast<float*>(stream);
  const int frames = len / int(sizeof(float) * Audio::kOutputChannels);
  std::memset(stream, 0, size_t(len));
  Audio::MixAll(out, frames);
  // Many loud voices can sum past full scale: bend the peaks instead of wrapping or clipping hard.
  for (int i = 0; i < frames * Audio::kOutputChannels; ++i) {
    float s = out[i], a = std::fabs(s);
    if (a > 0.8f) out[i] = std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), s);
  }
  dev->frames_ += uint64_t(frames);
}

}  // namespace eng
