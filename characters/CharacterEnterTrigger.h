#pragma once
// The attack range of an attacker: a trigger volume on a child that feeds the owner's in-range
// set with living things of another party (any different party counts as hostile here; what is
// attacked is still chosen by the battle).
#include "engine/core/Component.h"

class IAttackable;

class CharacterEnterTrigger : public eng::Component {
 public:
  /// The attacker, found on this object or its parents.
  IAttackable* owner = nullptr;
  /// Set when no owner was found: the trigger then does nothing.
  bool disable = false;

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  class ITargetable* Hostile(eng::Collider& other) const;
  eng::Handle<eng::Component> ownerHolder_;
};
