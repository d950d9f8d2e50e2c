/*
 * Trims the samples to whole frames on construction and measures loudness over all channels
 * together.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(std::clamp(channels, 1, 2)),
      sampleRate_(sampleRate >= 1 ? sampleRate : 48000) {
  // channels_ is at least 1 after clamping, so the modulo is valid; 5 stereo samples become 4.
  samples_.resize(samples_.size() - samples_.size() % size_t(channels_));
}

float AudioClip::Rms() const {
  if (samples_.empty()) return 0;
  // Summed in double to limit rounding over long clips.
  double sum = 0;
  for (float s : samples_) sum += double(s) * s;
  return float(std::sqrt(sum / double(samples_.size())));
}

float AudioClip::Peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

}  // namespace eng
