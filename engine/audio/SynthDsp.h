#pragma once
// Building blocks of the sound synthesiser: a private noise source (so making a sound never
// draws from the game's random stream), oscillators, envelopes, one-pole filters and buffer
// helpers. Everything is plain arithmetic on floats: the same call gives the same samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace eng::synth {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 6.28318530717959f;

/// A small xorshift generator seeded per sound; independent of eng::Random.
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  /// A value in [-1, 1).
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return float(s_ >> 8) * (2.f / 16777216.f) - 1.f;
  }
  /// A value in [0, 1).
  float Unit() { return (Next() + 1.f) * 0.5f; }

 private:
  uint32_t s_;
};

/// Phase accumulator for a periodic waveform; phase in [0, 1).
struct Phase {
  float p = 0;
  float Step(float hz, float sr) {
    float cur = p;
    p += hz / sr;
    p -= std::floor(p);
    return cur;
  }
};

inline float Sine(float ph) { return std::sin(kTwoPi * ph); }
inline float Saw(float ph) { return 2.f * ph - 1.f; }
inline float Square(float ph, float duty = 0.5f) { return ph < duty ? 1.f : -1.f; }
inline float Triangle(float ph) { return ph < 0.5f ? 4.f * ph - 1.f : 3.f - 4.f * ph; }

/// Exponential decay with time constant tau seconds.
inline float Decay(float t, float tau) { return std::exp(-t / tau); }
/// Linear attack over `a` seconds, then exponential decay with time constant tau.
inline float AttackDecay(float t, float a, float tau) {
  return t < a ? t / a : std::exp(-(t - a) / tau);
}
/// Attack, hold, release envelope of a note `len` seconds long (release after len).
inline float NoteEnv(float t, float len, float a, float r) {
  if (t < 0) return 0;
  float e = t < a ? t / a : 1.f;
  if (t > len) e *= std::max(0.f, 1.f - (t - len) / r);
  return e;
}
/// Pitch sweeping exponentially from f0 towards f1 with time constant tau.
inline float Sweep(float t, float f0, float f1, float tau) { return f1 + (f0 - f1) * std::exp(-t / tau); }
/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline float MidiHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

/// One-pole low-pass filter; cutoff may change per sample.
struct LowPass {
  float y = 0;
  float Run(float x, float cutoffHz, float sr) {
    if (cutoffHz != lastCutoff_) {  // most filters hold their cutoff: skip the exp
      lastCutoff_ = cutoffHz;
      a_ = 1.f - std::exp(-kTwoPi * cutoffHz / sr);
    }
    y += a_ * (x - y);
    return y;
  }

 private:
  float lastCutoff_ = -1, a_ = 0;
};

/// One-pole high-pass filter (input minus its low-passed copy).
struct HighPass {
  LowPass lp;
  float Run(float x, float cutoffHz, float sr) { return x - lp.Run(x, cutoffHz, sr); }
};

/// Band of noise: a high-pass followed by a low-pass.
struct BandPass {
  HighPass hp;
  LowPass lp;
  float Run(float x, float lowHz, float highHz, float sr) { return lp.Run(hp.Run(x, lowHz, sr), highHz, sr); }
};

/// Soft saturation that keeps small signals linear and bounds large ones to (-1, 1).
inline float SoftClip(float x) { return std::tanh(x); }

/// Scales the buffer so its peak is `peak` (a silent buffer stays silent).
inline void Normalize(std::vector<float>& buf, float peak) {
  float m = 0;
  for (float s : buf) m = std::max(m, std::fabs(s));
  if (m <= 1e-9f) return;
  float g = peak / m;
  for (float& s : buf) s *= g;
}

/// Short fades at both ends so a one-shot starts and stops without a click.
inline void FadeEdges(std::vector<float>& buf, int channels, float sr, float inSec, float outSec) {
  size_t frames = buf.size() / size_t(channels);
  size_t fin = std::min(frames, size_t(inSec * sr)), fout = std::min(frames, size_t(outSec * sr));
  for (size_t i = 0; i < fin; ++i)
    for (int c = 0; c < channels; ++c) buf[i * channels + c] *= float(i) / float(fin);
  for (size_t i = 0; i < fout; ++i)
    for (int c = 0; c < channels; ++c) buf[(frames - 1 - i) * channels + c] *= float(i) / float(fout);
}

/// Makes a mono buffer of len + fade frames loop seamlessly: the extra tail is cross-faded into
/// the head, and the result is len frames long.
inline void CrossfadeLoop(std::vector<float>& buf, size_t len, size_t fade) {
  if (buf.size() < len + fade) return;
  for (size_t i = 0; i < fade; ++i) {
    float w = float(i) / float(fade);
    buf[i] = buf[i] * w + buf[len + i] * (1.f - w);
  }
  buf.resize(len);
}

}  // namespace eng::synth
