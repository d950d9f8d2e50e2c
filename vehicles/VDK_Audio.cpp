#include "vehicles/VDK_Audio.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthDsp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "vehicles/VDK_Drivetrain.h"
#include "vehicles/VDK_InputProcessor.h"

namespace {

// One second of a seamless engine loop: a base firing note with harmonics and a little
// filtered noise. The loop length holds whole periods of every partial, so it repeats
// without a click.
eng::AudioClipPtr MakeEngineLoop(const char* name, float baseHz, float noiseMix, float gain, uint32_t seed) {
  constexpr int kRate = 48000;
  std::vector<float> samples(kRate);
  eng::synth::Noise noise(seed);
  float lp = 0;
  for (int i = 0; i < kRate; ++i) {
    const float t = float(i) / kRate;
    float s = 0.55f * std::sin(eng::synth::kTwoPi * baseHz * t) + 0.25f * std::sin(eng::synth::kTwoPi * baseHz * 2 * t) +
              0.12f * std::sin(eng::synth::kTwoPi * baseHz * 3 * t);
    // The firing pulse: the note swells at four times the base rate.
    s *= 0.75f + 0.25f * std::sin(eng::synth::kTwoPi * baseHz * 0.5f * t);
    lp += 0.08f * (noise.Next() - lp);
    s += noiseMix * lp * 4.f;
    samples[size_t(i)] = s * gain;
  }
  auto clip = std::make_shared<const eng::AudioClip>(name, std::move(samples), 1, kRate);
  eng::AudioClips::Register(name, clip);
  return clip;
}

eng::AudioClipPtr Cached(const char* name, float hz, float noiseMix, float gain, uint32_t seed) {
  if (eng::AudioClips::Has(name))
    if (auto c = eng::AudioClips::Get(name)) return c;
  return MakeEngineLoop(name, hz, noiseMix, gain, seed);
}

}  // namespace

eng::AudioClipPtr VDK_Audio::EngineOnClip() { return Cached("VehicleEngineOn", 60.f, 0.3f, 0.5f, 0xE061u); }
eng::AudioClipPtr VDK_Audio::EngineOffClip() { return Cached("VehicleEngineOff", 40.f, 0.15f, 0.25f, 0xE0F0u); }

void VDK_Audio::Start() {
  if (!drivetrain) drivetrain = GetComponent<VDK_Drivetrain>();
  if (!inputProcessor) inputProcessor = GetComponent<VDK_InputProcessor>();
  if (!engineOn) engineOn = EngineOnClip();
  if (!engineOff) engineOff = EngineOffClip();
  auto make = [this](const char* name, const eng::AudioClipPtr& clip) {
    eng::GameObject* go = GetScene()->CreateGameObject(name, &transform());
    auto* src = go->AddComponent<eng::AudioSource>();
    src->clip = clip;
    src->loop = true;
    src->spatialBlend = 1;
    src->minDistance = 3;
    src->maxDistance = 60;
    src->rolloff = eng::AudioRolloff::Linear;
    src->playOnAwake = false;
    return src;
  };
  engineOnSource = make("Engine On AudioSource", engineOn);
  engineOffSource = make("Engine Off AudioSource", engineOff);
}

void VDK_Audio::Update() {
  VDK_Drivetrain* dt = drivetrain.Get();
  VDK_InputProcessor* in = inputProcessor.Get();
  if (!dt || !in) {
    SetEnabled(false);
    return;
  }
  // The game has no listener in the world, so a 3-D source is heard at full volume anywhere:
  // only the driven vehicle's engine runs (a parked one is switched off).
  const bool running = in->isSelected;
  for (eng::AudioSource* src : {engineOnSource.Get(), engineOffSource.Get()}) {
    if (!src) continue;
    if (running && !src->IsPlaying()) src->Play();
    if (!running && src->IsPlaying()) src->Stop();
  }
  if (!running) return;
  const float t = eng::Clamp01(dt->direction == 1 ? in->inputs.throttleInput : in->inputs.brakeInput);
  const float pitch = eng::Lerp(minimumPitch, maximumPitch, eng::Clamp01(dt->currentEngineRPM / dt->maximumEngineRPM));
  if (eng::AudioSource* on = engineOnSource.Get()) {
    on->volume = eng::Lerp(minimumVolume, maximumVolume, t);
    on->pitch = pitch;
  }
  if (eng::AudioSource* off = engineOffSource.Get()) {
    off->volume = eng::Lerp(maximumVolume, 0.f, t);
    off->pitch = pitch;
  }
}
