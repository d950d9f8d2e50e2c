#pragma once
// Moves the view while airborne: after a jump the jump curves at the time since it, until
// that time reaches the largest key count among them (read as seconds), then the falling
// curves; airborne without a jump, the falling curves. Zero on the ground.
#include "player/motion/view/Motion.h"
#include "player/motion/view/MotionCurve.h"

class JumpMotion : public Motion {
 public:
  MotionCurvePair jumpCurves = DefaultJump(), fallingCurves = DefaultFalling();
 protected:
  void Tick(float dt, eng::Vec3& location, eng::Vec3& euler) override;

 private:
  static MotionCurvePair DefaultJump();
  static MotionCurvePair DefaultFalling();
};
