#pragma once
// The animation of a nextbot: it has no skeleton, only its face and its cry. "Death" tilts the
// face over backwards in one second and silences the cry; every other name does nothing.
#include "characters/CharacterAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/Billboard.h"

class NextbotAnimation : public CharacterAnimation {
 public:
  /// The face; found among the children when unset.
  eng::Handle<eng::Billboard> _renderer;
  /// The cry; found on the object when unset.
  eng::Handle<eng::AudioSource> _audioSource;

  void Awake() override;
  void ChangeAnim(const std::string& name) override;
  void AttackAnimation() override {}
};
