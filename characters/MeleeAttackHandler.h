#pragma once
// A melee hit: the damage lands animDelay seconds after the attack starts, on a target still
// within reach of the attacker then, and only while the attacker is alive (a target that walked
// away, or was never near, is not hit; one that died meanwhile ignores it).
#include "characters/BaseAttackHandler.h"
#include "characters/TargetRef.h"

class MeleeAttackHandler : public BaseAttackHandler {
 public:
  /// Seconds from the attack to the hit (the swing of the animation).
  float animDelay = 0.4f;
  /// How far from the attacker (centre to centre) a target can be hit.
  float reach = 3.f;

  void Attack(ITargetable* target, int damage) override;
  /// Whether `target` is within reach of the attacker now.
  bool InReach(ITargetable& target) const;
  /// Disabling the handler cancels the pending hits.
  void OnDisable() override { StopAllCoroutines(); }

 private:
  eng::Routine IEHit(TargetRef target, int damage);
};
