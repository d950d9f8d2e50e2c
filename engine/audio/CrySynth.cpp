/*
 * Builds a creature cry from a saw and square pair plus noise, shaped by a formant band and a
 * loudness swell, then joins its ends into a loop.
 */
#include "engine/audio/CrySynth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "engine/audio/SynthDsp.h"

namespace eng {

AudioClip MakeCry(const std::string& name, const CryVoice& v) {
  using namespace synth;
  const float sr = float(SoundSynth::kSampleRate);
  // The lower bound also keeps the loop longer than its 0.08 s cross-fade.
  const float length = std::clamp(v.length, 0.3f, 6.f);
  const size_t len = size_t(length * sr), fade = size_t(0.08f * sr);
  std::vector<float> buf(len + fade, 0.f);
  Noise noise(v.seed);
  Phase saw, sq, wob, swell;
  BandPass formant;
  // The loudness swells `pulses` times per loop; the tail beyond one loop is cross-faded in.
  const float swellHz = float(std::max(1, v.pulses)) / length;
  for (size_t i = 0; i < buf.size(); ++i) {
    // Swings between 0.35 and 1, so the cry never falls silent between pulses.
    const float env = 0.675f - 0.325f * std::cos(kTwoPi * swell.Step(swellHz, sr));
    const float f = v.pitch * (1.f + v.wobbleDepth * Sine(wob.Step(v.wobbleRate, sr)));
    // The square runs an octave below the saw.
    float s = (1.f - v.growl) * Saw(saw.Step(f, sr)) + v.growl * Square(sq.Step(f * 0.5f, sr));
    s += v.breath * 2.f * noise.Next();
    s = formant.Run(s, v.formantLow, v.formantHigh, sr) * 2.f;
    buf[i] = SoftClip(1.4f * s) * env;
  }
  CrossfadeLoop(buf, len, fade);
  Normalize(buf, 0.7f);
  return AudioClip(name, std::move(buf), 1, SoundSynth::kSampleRate);
}

}  // namespace eng
