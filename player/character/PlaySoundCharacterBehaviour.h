#pragma once
// Sounds started by the arms' animation states: each entry names a state, the sound to play on
// entering it and a delay. On entering, the character and its equipped weapon are looked up
// (nothing plays without a weapon) and one sound plays after the delay, in 2-D at full volume.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class AudioSource;
}  // namespace eng
class Character;

#define PB_SOUND_TYPES(X)                                                                       \
  X(GrenadeThrow, 0) X(Melee, 1) X(Holster, 2) X(Unholster, 3) X(Reload, 4) X(ReloadEmpty, 5) \
  X(ReloadOpen, 6) X(ReloadInsert, 7) X(ReloadClose, 8) X(Fire, 9) X(FireEmpty, 10) X(BoltAction, 11)
PB_ENUM(SoundType, PB_SOUND_TYPES)

class PlaySoundCharacterBehaviour : public eng::Component {
 public:
  struct Entry {
    std::string state;
    SoundType soundType = SoundType::Fire;
    /// Seconds between entering the state and the sound.
    float delay = 0;
  };
  std::vector<Entry> entries;
  float volume = 1;
  float spatialBlend = 0;
  eng::Handle<eng::Animator> animator;
  eng::Handle<Character> character;

  /// The arms' states and their sounds as the first-person arms use them.
  static std::vector<Entry> DefaultEntries();
  /// The clip name a sound type plays for the character's equipped weapon ("" without one).
  static std::string ClipFor(SoundType type, const Character& c);

  /// Hooks the animator's state-enter notices (keeping any earlier hook) and makes the source.
  void Awake() override;
  /// Plays `type` at once (what a state entry does after its delay).
  void Play(SoundType type);
  eng::AudioSource* Source() const;

 private:
  void OnStateEnter(int layer, int stateHash);
  eng::Routine IEPlay(SoundType type, float delay);
  eng::Handle<eng::AudioSource> source_;
};
