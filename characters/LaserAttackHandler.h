#pragma once
// A laser attack: the beam goes on and the laser point turns to the target; the beam's own
// LaserDamage hurts what stands in it. The beam stays on until StopAttack (the attack state
// calls it when it ends).
#include "characters/BaseAttackHandler.h"
#include "engine/core/Object.h"

class CharacterAimingLaser;
namespace eng {
class GameObject;
}

class LaserAttackHandler : public BaseAttackHandler {
 public:
  eng::Handle<CharacterAimingLaser> laser;
  /// The part that turns towards the target (carries the beam).
  eng::Handle<eng::GameObject> laserPoint;

  void Attack(ITargetable* target, int damage) override;
  void StopAttack() override;
};
