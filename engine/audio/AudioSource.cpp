/*
 * Turns the component's settings into voices of the scene's AudioSystem: one main voice in main_
 * and any number of one-shots. Play and PlayOneShot fill in a VoiceSettings and start a voice, and
 * RefreshVoices later recomputes the gains of the voices that are still alive. Voices are held by
 * id, so whether one has ended is learnt from IsAlive. startTime_ keeps a position set while no
 * main voice is alive, and the next Play uses it up.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace eng {

AudioSystem* AudioSource::System() const {
  Scene* scene = GetScene();
  return scene ? &scene->System<AudioSystem>() : nullptr;
}

void AudioSource::Awake() { System()->AddSource(this); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (auto* sys = GetScene()->FindSystem<AudioSystem>()) {
    sys->Stop(main_);
    for (const OneShot& o : oneShots_) sys->Stop(o.voice);
    sys->RemoveSource(this);
  }
  main_ = {};
  oneShots_.clear();
}

void AudioSource::ComputeGains(const AudioListener* listener, float volumeScale, float& left, float& right) const {
  float gain = mute ? 0.f : std::max(0.f, volume) * std::max(0.f, volumeScale);
  float blend = std::clamp(spatialBlend, 0.f, 1.f);
  // The manual pan fades out as the sound becomes spatial; at a blend of 1 only the direction
  // counts.
  float pan = std::clamp(panStereo, -1.f, 1.f) * (1 - blend);
  if (blend > 0 && listener) {
    const Transform& ear = listener->transform();
    Vec3 rel = transform().Position() - ear.Position();
    float d = glm::length(rel);
    // Keeps 0.001 <= lo <= hi whatever the fields hold, so the divisions below never see a zero.
    float lo = std::max(1e-3f, minDistance), hi = std::max(lo, maxDistance);
    float atten = 1;
    // Linear falls from 1 at lo to 0 at hi: with 1 and 11, a distance of 6 gives 0.5. The other
    // curve is lo / d, so 1 and 4 give 0.25, and beyond hi it stays at lo / hi without reaching
    // silence.
    if (rolloff == AudioRolloff::Linear)
      atten = hi > lo ? std::clamp(1.f - (d - lo) / (hi - lo), 0.f, 1.f) : (d <= lo ? 1.f : 0.f);
    else
      atten = lo / std::clamp(d, lo, hi);
    // Mixes the flat and the attenuated level: a blend of 0.5 with an attenuation of 0.2 gives
    // 0.6.
    gain *= 1 - blend + blend * atten;
    // Side of the listener the sound is on: -1 fully left, 1 fully right.
    if (d > 1e-4f) pan += blend * glm::dot(rel / d, ear.Right());
  }
  pan = std::clamp(pan, -1.f, 1.f);
  // Panning only lowers the far side: a pan of 0.5 gives left 0.5 and right 1, each times the
  // gain.
  left = gain * std::min(1.f, 1.f - pan);
  right = gain * std::min(1.f, 1.f + pan);
}

bool AudioSource::CanPlay() const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning(Name() + ": cannot play a disabled audio source");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  AudioSystem* sys = System();
  // Only the main voice is replaced; one-shots already sounding play on.
  sys->Stop(main_);
  main_ = {};
  paused_ = false;
  VoiceSettings vs;
  vs.clip = clip;
  vs.group = group;
  vs.loop = loop;
  vs.ignoreListenerPause = ignoreListenerPause;
  vs.pitch = pitch;
  vs.startSeconds = startTime_;
  ComputeGains(sys->Listener(), 1, vs.gainLeft, vs.gainRight);
  main_ = sys->Start(vs);
  startTime_ = 0;
}

void AudioSource::Stop() {
  if (auto* sys = GetScene() ? GetScene()->FindSystem<AudioSystem>() : nullptr) {
    sys->Stop(main_);
    for (const OneShot& o : oneShots_) sys->Stop(o.voice);
  }
  main_ = {};
  oneShots_.clear();
  paused_ = false;
  startTime_ = 0;
}

void AudioSource::Pause() {
  paused_ = true;
  AudioSystem* sys = System();
  sys->SetPaused(main_, true);
  for (const OneShot& o : oneShots_) sys->SetPaused(o.voice, true);
}

void AudioSource::UnPause() {
  paused_ = false;
  AudioSystem* sys = System();
  sys->SetPaused(main_, false);
  for (const OneShot& o : oneShots_) sys->SetPaused(o.voice, false);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!CanPlay()) return;
  AudioSystem* sys = System();
  VoiceSettings vs;
  vs.clip = std::move(oneShot);
  vs.group = group;
  vs.ignoreListenerPause = ignoreListenerPause;
  vs.pitch = pitch;
  ComputeGains(sys->Listener(), volumeScale, vs.gainLeft, vs.gainRight);
  VoiceId id = sys->Start(vs);
  // No voice was started, so there is nothing to track.
  if (id.IsNone()) return;
  // A one-shot started on a paused source waits silently until UnPause.
  if (paused_) sys->SetPaused(id, true);
  oneShots_.push_back({id, volumeScale});
}

bool AudioSource::IsPlaying() const {
  if (paused_) return false;
  const AudioSystem* sys = GetScene() ? GetScene()->FindSystem<AudioSystem>() : nullptr;
  if (!sys) return false;
  if (sys->IsAlive(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return sys->IsAlive(o.voice); });
}

float AudioSource::Time() const {
  const AudioSystem* sys = GetScene() ? GetScene()->FindSystem<AudioSystem>() : nullptr;
  if (sys && sys->IsAlive(main_)) return float(sys->Time(main_));
  return startTime_;
}

void AudioSource::SetTime(float seconds) {
  // NaN and negative times become 0.
  seconds = std::isnan(seconds) ? 0.f : std::max(0.f, seconds);
  AudioSystem* sys = System();
  if (sys->IsAlive(main_))
    sys->SetTime(main_, seconds);
  else
    startTime_ = seconds;
}

void AudioSource::RefreshVoices(const AudioListener* listener) {
  AudioSystem* sys = System();
  float l, r;
  if (sys->IsAlive(main_)) {
    ComputeGains(listener, 1, l, r);
    sys->Update(main_, l, r, pitch, loop);
  }
  // Ended one-shots are dropped first, so the loop below updates live voices only.
  std::erase_if(oneShots_, [&](const OneShot& o) { return !sys->IsAlive(o.voice); });
  for (const OneShot& o : oneShots_) {
    ComputeGains(listener, o.scale, l, r);
    // One-shots pass false here, so the source's loop setting does not affect them.
    sys->Update(o.voice, l, r, pitch, false);
  }
}

}  // namespace eng
