/*
 * Keeps each group's volume twice, in decibels for reading back and as a linear gain, so that
 * EffectiveGain only has to multiply. A named parameter stores just its group, so two names for
 * one group share a single value. Volumes pass through SanitizeDb before they are stored.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace eng {

AudioMixer::AudioMixer() { Reset(); }

float AudioMixer::SanitizeDb(float dB) {
  // NaN compares false with everything, so it needs its own test.
  if (std::isnan(dB) || dB < kMinDb) return kMinDb;
  return dB > kMaxDb ? kMaxDb : dB;
}

float AudioMixer::DbToLinear(float dB) {
  dB = SanitizeDb(dB);
  // The formula would give 0.0001 at -80 dB; the floor returns exact silence instead.
  return dB <= kMinDb ? 0.f : std::pow(10.f, dB / 20.f);
}

float AudioMixer::LinearToDb(float v) {
  if (!(v > 0)) return kMinDb;  // also catches NaN
  return SanitizeDb(20.f * std::log10(v));
}

void AudioMixer::Reset() {
  params_.clear();
  for (size_t g = 0; g < db_.size(); ++g) {
    db_[g].store(0.f);
    gain_[g].store(1.f);
  }
  ExposeParameter("MasterVolume", MixerGroup::Master);
  ExposeParameter("BGMVolume", MixerGroup::Music);
  ExposeParameter("SFXVolume", MixerGroup::SFX);
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
  for (const Parameter& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, MixerGroup group) {
  if (group >= MixerGroup::Count) return;
  for (Parameter& p : params_)
    if (p.name == name) {
      // An existing name keeps its place in the order and only changes its group.
      p.group = group;
      return;
    }
  params_.push_back({std::move(name), group});
}

std::vector<std::string> AudioMixer::ParameterNames() const {
  std::vector<std::string> out;
  for (const Parameter& p : params_) out.push_back(p.name);
  return out;
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
  const Parameter* p = FindParameter(name);
  if (!p) return false;
  SetGroupVolumeDb(p->group, dB);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& dB) const {
  const Parameter* p = FindParameter(name);
  if (!p) return false;
  dB = GroupVolumeDb(p->group);
  return true;
}

void AudioMixer::SetGroupVolumeDb(MixerGroup group, float dB) {
  if (group >= MixerGroup::Count) return;
  dB = SanitizeDb(dB);
  db_[size_t(group)].store(dB);
  gain_[size_t(group)].store(DbToLinear(dB));
}

float AudioMixer::GroupVolumeDb(MixerGroup group) const {
  return group < MixerGroup::Count ? db_[size_t(group)].load() : kMinDb;
}

float AudioMixer::EffectiveGain(MixerGroup group) const {
  if (group >= MixerGroup::Count) return 0.f;
  float master = gain_[size_t(MixerGroup::Master)].load();
  // Master is returned alone so that it is not applied twice. With master and SFX both at 0.5, an
  // SFX voice gets 0.25.
  return group == MixerGroup::Master ? master : master * gain_[size_t(group)].load();
}

}  // namespace eng
