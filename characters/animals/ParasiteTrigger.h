#pragma once
// The parasite's bite: a trigger volume on the parasite character. The first "Blood" collider
// that enters and belongs to an animal not yet infected (on its object or a parent) infects
// it; the parasite is then spent: released from the physics gun, hidden, out of the battle and
// the registry, and destroyed a second later.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class Collider;
class GameObject;
}  // namespace eng

class ParasiteTrigger : public eng::Component {
 public:
  /// Seconds from the bite to the parasite's removal.
  static constexpr float kDestroyDelay = 1.f;
  /// Plays the bite.
  eng::Handle<eng::AudioSource> bloodSound;
  /// The visible body.
  eng::Handle<eng::GameObject> model;
  /// Its colliders, disabled after the bite.
  std::vector<eng::Handle<eng::Collider>> colliders;

  void OnTriggerEnter(eng::Collider& other) override;
  /// True once it has bitten.
  bool IsSpent() const { return spent_; }

 private:
  bool spent_ = false;
};
