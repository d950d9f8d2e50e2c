/*
 * Picks the jump or the falling curves for an airborne body and writes their values as the target
 * that Motion's springs follow. Movement supplies the grounded state, the jump flag and the jump
 * time.
 */
#include "player/motion/view/JumpMotion.h"

#include "engine/core/Time.h"
#include "engine/anim/Animator.h"
#include "player/character/Character.h"
#include "player/motion/Movement.h"
#include "player/motion/view/ItemMotionData.h"

void JumpMotion::Tick(float, eng::Vec3& location, eng::Vec3& euler) {
  const Movement* m = GetMovement();
  // Returning early leaves the target at zero, so the springs ease the view back after touchdown.
  if (!m || m->IsGrounded()) return;
  const float since = eng::Time::GameTime() - m->GetLastJumpTime();
  const float jumpLength = float(jumpCurves.KeyCount());
  const MotionCurvePair* curves = &fallingCurves;
  float t = since;
  if (m->IsJumping() && since < jumpLength) {
    curves = &jumpCurves;
  } else if (m->IsJumping()) {
    // Falling time restarts at zero when the jump phase ends. The default jump pair has three
    // keys, so 3.2 seconds after a jump the falling curves are read at 0.2.
    t = since - jumpLength;
  }
  location = curves->location.Evaluate(t);
  euler = curves->rotation.Evaluate(t);
}

MotionCurvePair JumpMotion::DefaultJump() {
  // Three keys: the view is carried up and tilts down over the first seconds of a jump.
  MotionCurvePair p;
  p.location.keys = {{0, eng::Vec3(0)}, {0.15f, eng::Vec3(0, -0.03f, 0)}, {0.5f, eng::Vec3(0, -0.01f, 0)}};
  p.rotation.keys = {{0, eng::Vec3(0)}, {0.15f, eng::Vec3(4, 0, 0)}, {0.5f, eng::Vec3(1, 0, 0)}};
  return p;
}

MotionCurvePair JumpMotion::DefaultFalling() {
  MotionCurvePair p;
  p.location.keys = {{0, eng::Vec3(0)}, {0.5f, eng::Vec3(0, 0.02f, 0)}};
  p.rotation.keys = {{0, eng::Vec3(0)}, {0.5f, eng::Vec3(-2, 0, 0)}};
  return p;
}
