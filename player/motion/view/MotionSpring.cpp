/*
 * Integrates the spring in small substeps, keeping value and velocity between calls.
 */
#include "player/motion/view/MotionSpring.h"

#include <algorithm>
#include <cmath>

eng::Vec3 MotionSpring::Evaluate(const eng::Vec3& target, float dt, const SpringSettings& s) {
  float t = std::max(0.f, dt * s.speed);
  const float mass = std::max(s.mass, 1e-3f);
  // A dt of 0.02 at speed 1 gives 4.8, rounded up to five steps of 0.004 seconds.
  const int steps = std::clamp(int(std::ceil(t * 240.f)), 1, 64);
  const float h = t / float(steps);
  for (int i = 0; i < steps; ++i) {
    eng::Vec3 force = (target - value_) * s.stiffness - velocity_ * s.damping;
    // Velocity is updated before the value, which then moves with the new velocity.
    velocity_ += force / mass * h;
    value_ += velocity_ * h;
  }
  return value_;
}

void MotionSpring::Reset(const eng::Vec3& v) {
  value_ = v;
  velocity_ = eng::Vec3(0);
}
