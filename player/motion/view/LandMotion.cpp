/*
 * Detects the change from airborne to grounded by comparing Movement's state with that of the
 * previous tick, then plays the landing curves from that moment.
 */
#include "player/motion/view/LandMotion.h"

#include "engine/core/Time.h"
#include "engine/anim/Animator.h"
#include "player/character/Character.h"
#include "player/motion/Movement.h"
#include "player/motion/view/ItemMotionData.h"

void LandMotion::Tick(float, eng::Vec3& location, eng::Vec3& euler) {
  const Movement* m = GetMovement();
  if (!m) return;
  const bool grounded = m->IsGrounded();
  const float now = eng::Time::GameTime();
  // The flag starts true and the landing time far in the past, so a body that begins on the ground
  // gets no dip.
  if (grounded && !wasGrounded_) landTime_ = now;
  wasGrounded_ = grounded;
  const float t = now - landTime_;
  // After ten seconds the target stays zero, even if the landing curves end on another value.
  if (t > 10.f) return;
  location = landingCurves.location.Evaluate(t);
  euler = landingCurves.rotation.Evaluate(t);
}

MotionCurvePair LandMotion::DefaultLanding() {
  // A short dip that settles back within a third of a second.
  MotionCurvePair p;
  p.location.keys = {{0, eng::Vec3(0)}, {0.08f, eng::Vec3(0, -0.06f, 0)}, {0.3f, eng::Vec3(0)}};
  p.rotation.keys = {{0, eng::Vec3(0)}, {0.08f, eng::Vec3(3, 0, 0)}, {0.3f, eng::Vec3(0)}};
  return p;
}
