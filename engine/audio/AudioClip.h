#pragma once
// A sound held in memory: interleaved float PCM frames at a sample rate, one or two channels.
// Clips are immutable once made and shared between the sources that play them.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  /// An empty clip (no frames); plays as silence that ends at once.
  AudioClip() = default;
  /// A clip of `samples.size() / channels` frames. Channels outside 1..2 are clamped, a sample
  /// rate below 1 becomes 48000, and a trailing partial frame is dropped.
  AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  /// Number of frames (one sample per channel each).
  size_t Frames() const { return channels_ ? samples_.size() / size_t(channels_) : 0; }
  /// Length in seconds.
  float Length() const { return float(double(Frames()) / sampleRate_); }
  /// Interleaved samples, Frames() * Channels() of them.
  const std::vector<float>& Samples() const { return samples_; }
  /// Sample of frame `frame`, channel `ch` (channel 1 of a mono clip reads channel 0).
  float Sample(size_t frame, int ch) const {
    return samples_[frame * size_t(channels_) + size_t(ch < channels_ ? ch : 0)];
  }
  /// Root mean square of all samples (0 for an empty clip).
  float Rms() const;
  /// Largest absolute sample.
  float Peak() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_ = 1;
  int sampleRate_ = 48000;
};

/// Clips are shared read-only between sources, the registry and the mixing thread.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
