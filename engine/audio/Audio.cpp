/*
 * Holds the process's audio state in one static object and connects the scenes' voices to the
 * output device. Init opens the device or falls back to Null, each AudioSystem attaches itself,
 * and the device thread calls MixAll to run through the attached systems. One mutex guards that
 * list and stays locked for a whole mix, so attaching or detaching may wait for a buffer to
 * finish.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
struct State {
  AudioBackend backend = AudioBackend::Null;
  AudioMixer mixer;
  std::atomic<bool> paused{false};
  std::mutex systemsMutex;  // held by the device thread while it mixes
  std::vector<AudioSystem*> systems;
  // Declared last and so destroyed first, while the mutex and the list used in mixing still exist.
  std::unique_ptr<SdlAudioDevice> device;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool Audio::Init(AudioBackend backend) {
  State& s = S();
  if (backend == AudioBackend::Null) {
    Shutdown();
    return true;
  }
  if (s.device && s.device->IsOpen()) return true;
  auto dev = std::make_unique<SdlAudioDevice>();
  if (!dev->Open()) {
    Log::Warning(dev->Error() + "; sound stays silent (null audio)");
    s.backend = AudioBackend::Null;
    return false;
  }
  s.device = std::move(dev);
  s.backend = AudioBackend::Sdl;
  return true;
}

void Audio::Shutdown() {
  State& s = S();
  // Switch first, so the scenes advance their voices themselves from the next frame on.
  s.backend = AudioBackend::Null;
  s.device.reset();
}

AudioBackend Audio::Backend() { return S().backend; }

AudioMixer& Audio::Mixer() { return S().mixer; }

void Audio::SetPaused(bool paused) {
  // exchange returns the old value, so only a real change is logged.
  if (S().paused.exchange(paused) != paused) Log::Debug("audio", paused ? "all sound paused" : "all sound resumed");
}

bool Audio::IsPaused() { return S().paused.load(); }

void Audio::AttachSystem(AudioSystem* system) {
  std::lock_guard lock(S().systemsMutex);
  S().systems.push_back(system);
}

void Audio::DetachSystem(AudioSystem* system) {
  std::lock_guard lock(S().systemsMutex);
  auto& v = S().systems;
  v.erase(std::remove(v.begin(), v.end(), system), v.end());
}

void Audio::MixAll(float* stereo, int frames) {
  std::lock_guard lock(S().systemsMutex);
  for (AudioSystem* sys : S().systems) sys->Mix(stereo, frames);
}

}  // namespace eng
