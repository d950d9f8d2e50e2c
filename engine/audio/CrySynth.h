#pragma once
// Looping creature cries: a voice (pitch, wobble, growl, breath) turned into a clip that
// repeats without a seam. The nextbots each get their own voice; the same voice always gives
// the same samples, and making one never touches eng::Random.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

struct CryVoice {
  /// Base pitch in Hz.
  float pitch = 220.f;
  /// Pitch wobble: rate (Hz) and depth (fraction of the pitch).
  float wobbleRate = 3.f, wobbleDepth = 0.08f;
  /// Share of square-wave growl against the saw (0..1).
  float growl = 0.3f;
  /// Share of breathy noise (0..1).
  float breath = 0.15f;
  /// Formant band in Hz, where the voice is loudest.
  float formantLow = 400.f, formantHigh = 2400.f;
  /// Seconds of one loop.
  float length = 1.6f;
  /// Rises and falls of loudness per loop (whole numbers keep the loop seamless).
  int pulses = 2;
  uint32_t seed = 1;
};

/// A mono clip at SoundSynth::kSampleRate named `name`, peak 0.7, loopable.
AudioClip MakeCry(const std::string& name, const CryVoice& voice);

}  // namespace eng
