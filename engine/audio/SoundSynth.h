#pragma once
// The game's sounds, made procedurally: interface clicks, shots of each weapon kind, blasts,
// impacts, footsteps, monster noises, a pickup chime and four music loops. The game ships no
// sound files; every clip comes from here (usually through AudioClips, which caches them).
//
// Making a sound is deterministic (its own noise source, seeded per sound) and never touches
// eng::Random, so asking for a sound does not change the game's random stream.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng {

/// Every sound the synthesiser makes. The names in SoundSynth::All() are the registry names.
enum class SynthSound : uint8_t {
  UiClick,
  PistolShot,
  RifleShot,
  ShotgunShot,
  SniperShot,
  CannonShot,
  LaserShot,
  FlameHiss,   ///< loops
  WaterSpray,  ///< loops
  Explosion,
  Impact,
  Footstep,
  MonsterBite,
  MonsterScream,
  Pickup,
  Reload,       ///< a magazine out and in
  ReloadEmpty,  ///< out, in and the slide let go
  FireEmpty,    ///< the dry click of an empty gun
  Bolt,         ///< a bolt pulled back and pushed home
  Holster,
  Unholster,
  GrenadeThrow,  ///< an arm's swing
  Melee,         ///< a swing and a hit
  MusicMenu,      ///< loops
  MusicSandbox,   ///< loops
  MusicBackroom,  ///< loops
  MusicPropHunt,  ///< loops
  Count
};

/// One row of the sound table: the single source of each sound's name and kind.
struct SynthSoundInfo {
  SynthSound sound;
  std::string_view name;
  bool loops;  ///< made to repeat without a seam (music, hisses)
  bool music;  ///< belongs to the music group
};

class SoundSynth {
 public:
  /// Output rate of every synthesised clip (the device mixes at the same rate).
  static constexpr int kSampleRate = 48000;

  /// Makes the clip of `sound`; the same sound always gives the same samples. Effects are mono,
  /// music is stereo. Count gives an empty clip.
  static AudioClip Make(SynthSound sound);
  /// The table of all sounds, in enumeration order.
  static std::span<const SynthSoundInfo> All();
  static const SynthSoundInfo& Info(SynthSound sound);
  /// The sound of that registry name, if there is one.
  static std::optional<SynthSound> FromName(std::string_view name);

 private:
  static AudioClip MakeEffect(SynthSound sound);
  static AudioClip MakeMusic(SynthSound sound);
};

}  // namespace eng
