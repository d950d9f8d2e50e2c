/*
 * Switches the beam on and aims it on Attack, and switches it off on StopAttack; a null target
 * still fires the beam but leaves its direction alone.
 */
#include "characters/LaserAttackHandler.h"

#include "characters/CharacterAimingLaser.h"
#include "core/types/ITargetable.h"
#include "engine/core/GameObject.h"

void LaserAttackHandler::Attack(ITargetable* target, int damage) {
  (void)damage;  // the beam's LaserDamage deals the damage
  if (CharacterAimingLaser* l = laser.Get()) l->Fire();
  if (target && laserPoint) {
    eng::Vec3 from = laserPoint->transform().Position();
    // Aims one unit above the target's position: (0, 0, 5) becomes (0, 1, 5).
    eng::Vec3 to = target->Tf().Position() + eng::Vec3(0, 1, 0);
    if (glm::length(to - from) > 1e-5f) laserPoint->transform().LookAt(to);
  }
}

void LaserAttackHandler::StopAttack() {
  if (CharacterAimingLaser* l = laser.Get()) l->StopLaser();
}
