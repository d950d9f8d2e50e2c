/*
 * Turns the animator's lean input into a target taken from the equipped item's curves for this
 * motion's type.
 */
#include "player/motion/view/LeaningMotion.h"

#include "engine/anim/Animator.h"
#include "player/character/Character.h"
#include "player/motion/Movement.h"
#include "player/motion/view/ItemMotionData.h"

void LeaningMotion::Tick(float, eng::Vec3& location, eng::Vec3& euler) {
  eng::Animator* a = GetAnimator();
  if (!a || !a->HasParameter("Leaning Input")) return;
  const Character* c = GetCharacter();
  const MotionCurvePair& curves = ItemData().Leaning(motionType, c && c->IsAiming());
  // Inputs beyond the end keys hold the end values. With the default item curves while aiming, 0.5
  // gives a roll of -3 degrees.
  float lean = a->GetFloat("Leaning Input");
  location = curves.location.Evaluate(lean);
  euler = curves.rotation.Evaluate(lean);
}
