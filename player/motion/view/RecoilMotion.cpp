/*
 * Reads the recoil curves at the character's shot count and scales the result. With the default
 * curves a count of zero gives a zero target, so the springs settle back.
 */
#include "player/motion/view/RecoilMotion.h"

#include "engine/anim/Animator.h"
#include "player/character/Character.h"
#include "player/motion/Movement.h"
#include "player/motion/view/ItemMotionData.h"

void RecoilMotion::Tick(float, eng::Vec3& location, eng::Vec3& euler) {
  const Character* c = GetCharacter();
  if (!c) return;
  const bool aiming = c->IsAiming();
  const ItemMotion& item = ItemData();
  const MotionCurvePair& curves = item.RecoilCurves(motionType, aiming);
  // Aiming changes both the curve set and this multiplier, so the two reductions combine.
  const float k = aiming ? item.recoilMultiplierAiming : item.recoilMultiplierStanding;
  const float shots = float(c->GetShotsFired());
  location = curves.location.Evaluate(shots) * k;
  euler = curves.rotation.Evaluate(shots) * k;
}
