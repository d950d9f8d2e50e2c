#pragma once
// Dips the view on landing: the landing curves evaluated from the moment the body lands.
#include "player/motion/view/Motion.h"
#include "player/motion/view/MotionCurve.h"

class LandMotion : public Motion {
 public:
  MotionCurvePair landingCurves = DefaultLanding();
 protected:
  void Tick(float dt, eng::Vec3& location, eng::Vec3& euler) override;

 private:
  static MotionCurvePair DefaultLanding();
  bool wasGrounded_ = true;
  float landTime_ = -1e9f;
};
