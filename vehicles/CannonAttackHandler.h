#pragma once
// A vehicle's cannon: each attack launches one explosive shell from the muzzle along its nose,
// for the vehicle's attack damage, ignoring the vehicle's own colliders.
#include "characters/BaseAttackHandler.h"
#include "engine/core/Object.h"

class CannonAttackHandler : public BaseAttackHandler {
 public:
  eng::Handle<eng::GameObject> muzzle;
  /// Shell speed, units per second.
  float shellSpeed = 60;
  /// Shots fired so far.
  int shots = 0;

  void Attack(int damage) override;
};
