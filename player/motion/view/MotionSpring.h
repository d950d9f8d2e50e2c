#pragma once
// A damped spring that carries one 3-vector (a view offset or its Euler angles) toward a target,
// so view motions ease in and overshoot a little instead of snapping.
#include "engine/core/Math.h"

/// How a spring moves: the force pulling to the target (stiffness), the drag (damping), the
/// inertia (mass) and a time multiplier (speed).
struct SpringSettings {
  float damping = 15;
  float stiffness = 150;
  float mass = 1;
  float speed = 1;
};

class MotionSpring {
 public:
  /// Advances by dt toward `target` and returns the new value. Steps of at most 1/240 s keep
  /// stiff settings stable at any frame time.
  eng::Vec3 Evaluate(const eng::Vec3& target, float dt, const SpringSettings& s);
  eng::Vec3 Value() const { return value_; }
  /// Puts the spring at rest at `v`.
  void Reset(const eng::Vec3& v = eng::Vec3(0));

 private:
  eng::Vec3 value_{0}, velocity_{0};
};
