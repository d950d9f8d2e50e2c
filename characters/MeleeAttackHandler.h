#pragma once
// A melee hit: the damage lands animDelay seconds after the attack starts, with no range check
// then (a target that walked away is still hit; one that died meanwhile ignores it).
#include "characters/BaseAttackHandler.h"
#include "characters/TargetRef.h"

class MeleeAttackHandler : public BaseAttackHandler {
 public:
  /// Seconds from the attack to the hit (the swing of the animation).
  float animDelay = 0.4f;

  void Attack(ITargetable* target, int damage) override;
  /// Disabling the handler cancels the pending hits.
  void OnDisable() override { StopAllCoroutines(); }

 private:
  eng::Routine IEHit(TargetRef target, int damage);
};
