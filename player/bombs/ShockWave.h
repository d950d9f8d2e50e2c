#pragma once
// The nuke's shock wave: when the player's body enters its trigger volume, its sound plays.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/audio/AudioSource.h"

class ShockWave : public eng::Component {
 public:
  /// The sound (on this object when unset).
  eng::Handle<eng::AudioSource> audioSource;

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
};
