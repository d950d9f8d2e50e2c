#pragma once
// The mixer: groups (Master, Music, SFX) with a volume in decibels each, and named exposed
// parameters that set a group's volume ("MasterVolume", "BGMVolume", "SFXVolume" by default).
// A group's output is scaled by its own gain times the master gain. -80 dB and below is silence.
//
// Parameters are set from the main thread; the gains are read by the mixing thread, so they
// are kept in atomics.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class MixerGroup : uint8_t { Master, Music, SFX, Count };

class AudioMixer {
 public:
  /// The floor of every volume: at or below it a group is silent.
  static constexpr float kMinDb = -80.f;
  /// The ceiling of every volume (a gain of 10).
  static constexpr float kMaxDb = 20.f;

  AudioMixer();

  /// Sets the exposed parameter `name` to `dB`. NaN and values below -80 dB (the -infinity of
  /// 20·log10(0)) become -80 dB, values above +20 dB become +20. False for an unknown name.
  bool SetFloat(std::string_view name, float dB);
  /// Reads the exposed parameter into dB; false (dB untouched) for an unknown name.
  bool GetFloat(std::string_view name, float& dB) const;
  /// Exposes (or re-points) a named parameter driving a group's volume.
  void ExposeParameter(std::string name, MixerGroup group);
  /// Names of the exposed parameters, in the order they were exposed.
  std::vector<std::string> ParameterNames() const;

  /// A group's volume in decibels (clamped as SetFloat does).
  void SetGroupVolumeDb(MixerGroup group, float dB);
  float GroupVolumeDb(MixerGroup group) const;
  /// Linear gain that the mixer applies to a voice of `group`: the group's gain times the
  /// master's (the master group's own gain for Master).
  float EffectiveGain(MixerGroup group) const;

  /// Every group back to 0 dB, the default parameters only.
  void Reset();

  /// 10^(dB/20), and exactly 0 at or below -80 dB.
  static float DbToLinear(float dB);
  /// 20·log10(v), floored at -80 dB (so 0 and negative volumes are silent rather than NaN).
  static float LinearToDb(float v);
  /// Clamps a decibel value into [-80, +20]; NaN becomes -80.
  static float SanitizeDb(float dB);

 private:
  struct Parameter {
    std::string name;
    MixerGroup group;
  };
  const Parameter* FindParameter(std::string_view name) const;

  std::vector<Parameter> params_;
  std::array<std::atomic<float>, size_t(MixerGroup::Count)> db_{};
  std::array<std::atomic<float>, size_t(MixerGroup::Count)> gain_{};
};

}  // namespace eng
