/*
 * Keeps a pool of voices that sources start and steer by id, and either sums them into sound or
 * just moves them on in time. Mix and Advance share Step, so a voice ends or wraps by the same
 * rule under both clocks. One mutex guards the pool; the listener and source lists are used
 * without it. Late in the frame the first enabled listener is handed to each source, which then
 * refreshes its voices.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
// NaN needs its own test, because every comparison with it is false and std::clamp would pass it
// through into the voice position.
float ClampPitch(float p) { return std::isnan(p) ? 1.f : std::clamp(p, 0.f, 4.f); }
}  // namespace

AudioSystem::AudioSystem(Scene& scene) : scene_(scene) { Audio::AttachSystem(this); }

AudioSystem::~AudioSystem() { Audio::DetachSystem(this); }

// Call with mutex_ held: the pointer goes into a vector that Start may grow. Index 3 names
// voices_[2], and an id from before the slot was reused fails on the generation.
AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
  if (id.IsNone() || id.index > voices_.size()) return nullptr;
  Voice& v = voices_[id.index - 1];
  return v.alive && v.generation == id.generation ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
  return const_cast<AudioSystem*>(this)->Find(id);
}

VoiceId AudioSystem::Start(const VoiceSettings& settings) {
  // Refusing empty clips here means a live voice has at least one frame, which the frames - 1
  // clamps and the fmod in Step depend on.
  if (!settings.clip || settings.clip->Frames() == 0) return {};
  std::lock_guard lock(mutex_);
  // The first dead slot is taken before the pool grows, so it gets no longer than the most voices
  // alive at once.
  size_t slot = 0;
  while (slot < voices_.size() && voices_[slot].alive) ++slot;
  if (slot == voices_.size()) voices_.emplace_back();
  Voice& v = voices_[slot];
  v.s = settings;
  v.s.pitch = ClampPitch(settings.pitch);
  const double frames = double(settings.clip->Frames());
  v.pos = std::clamp(settings.startSeconds * settings.clip->SampleRate(), 0.0, frames - 1);
  v.alive = true;
  v.paused = false;
  // Each start changes the generation, so ids held for the slot's former voice no longer match.
  ++v.generation;
  return {uint32_t(slot + 1), v.generation};
}

void AudioSystem::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) {
    v->alive = false;
    v->s.clip.reset();
  }
}

void AudioSystem::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->paused = paused;
}

void AudioSystem::Update(VoiceId id, float gainLeft, float gainRight, float pitch, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) {
    v->s.gainLeft = gainLeft;
    v->s.gainRight = gainRight;
    v->s.pitch = ClampPitch(pitch);
    v->s.loop = loop;
  }
}

bool AudioSystem::IsAlive(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return Find(id) != nullptr;
}

bool AudioSystem::IsPaused(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && v->paused;
}

double AudioSystem::Time(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v ? v->pos / v->s.clip->SampleRate() : 0.0;
}

void AudioSystem::SetTime(VoiceId id, double seconds) {
  std::lock_guard lock(mutex_);
  // Clamped to the last frame: 5 seconds into a clip of 48000 frames at 48000 Hz gives 47999.
  if (Voice* v = Find(id)) v->pos = std::clamp(seconds * v->s.clip->SampleRate(), 0.0, double(v->s.clip->Frames() - 1));
}

size_t AudioSystem::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return size_t(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.alive; }));
}

void AudioSystem::Step(Voice& v, double frames) {
  v.pos += frames;
  const double len = double(v.s.clip->Frames());
  if (v.pos < len) return;
  if (v.s.loop) {
    // One step may span several loops, so a single subtraction is not enough: position 2300 in
    // 1000 frames becomes 300.
    v.pos = std::fmod(v.pos, len);
  } else {
    v.alive = false;  // the clip is let go when the slot is reused, on the main thread
    v.pos = 0;
  }
}

void AudioSystem::Mix(float* stereo, int frames) {
  if (frames <= 0) return;
  const bool globalPause = Audio::IsPaused();
  const AudioMixer& mixer = Audio::Mixer();
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (!Audible(v, globalPause)) continue;
    const AudioClip& clip = *v.s.clip;
    const float g = mixer.EffectiveGain(v.s.group);
    const float gl = v.s.gainLeft * g, gr = v.s.gainRight * g;
    // Clip frames per output frame: a 24000 Hz clip at pitch 2 into 48000 Hz output moves by
    // exactly 1.
    const double step = double(v.s.pitch) * clip.SampleRate() / Audio::kOutputRate;
    const size_t len = clip.Frames();
    for (int i = 0; i < frames && v.alive; ++i) {
      const size_t f0 = size_t(v.pos);
      // The last frame blends towards frame 0 in a loop, and towards itself otherwise, so no read
      // passes the end.
      const size_t f1 = f0 + 1 < len ? f0 + 1 : (v.s.loop ? 0 : f0);
      const float w = float(v.pos - double(f0));
      const float l = clip.Sample(f0, 0) + (clip.Sample(f1, 0) - clip.Sample(f0, 0)) * w;
      const float r = clip.Sample(f0, 1) + (clip.Sample(f1, 1) - clip.Sample(f0, 1)) * w;
      stereo[2 * i] += l * gl;
      stereo[2 * i + 1] += r * gr;
      Step(v, step);
    }
  }
}

void AudioSystem::Advance(double seconds) {
  if (seconds <= 0) return;
  const bool globalPause = Audio::IsPaused();
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (Audible(v, globalPause)) Step(v, seconds * v.s.clip->SampleRate() * v.s.pitch);
}

void AudioSystem::AddListener(AudioListener* listener) {
  // Removing first prevents duplicates and puts a listener that is added again at the back of the
  // search order.
  RemoveListener(listener);
  listeners_.emplace_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
  std::erase_if(listeners_, [&](const Handle<AudioListener>& h) { return !h || h.Get() == listener; });
}

AudioListener* AudioSystem::Listener() const {
  for (const Handle<AudioListener>& h : listeners_)
    if (AudioListener* l = h.Get(); l && l->IsActiveAndEnabled()) return l;
  return nullptr;
}

void AudioSystem::AddSource(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::RemoveSource(AudioSource* source) { std::erase(sources_, source); }

void AudioSystem::OnFrameBegin() {
  // With a device, the device's clock moves the voices; without one, the frame's real time does.
  if (Audio::Backend() == AudioBackend::Null) Advance(Time::UnscaledDeltaTime());
}

void AudioSystem::OnLateUpdate() {
  // After every behaviour and camera moved: place each sound relative to the listener.
  const AudioListener* listener = Listener();
  // Sources added during the pass wait for the next frame, and the second test covers a list that
  // shrinks meanwhile.
  const size_t n = sources_.size();
  for (size_t i = 0; i < n && i < sources_.size(); ++i) sources_[i]->RefreshVoices(listener);
}

}  // namespace eng
