#pragma once
// Keeps a car level in the air: while every wheel is off the ground, torques the body's
// predicted up (its up turned a little along the spin) back towards the world up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
}
class VDK_Wheel;

class VDK_RigidStabilizer : public eng::Component {
 public:
  eng::Handle<eng::Rigidbody> rigid;
  std::vector<eng::Handle<VDK_Wheel>> wheels;
  float reflection = 100;
  float stability = 0.5f;

  /// The body's up after turning about the spin axis by its speed; the up itself when the body
  /// does not spin.
  static eng::Vec3 PredictedUp(const eng::Vec3& up, const eng::Vec3& angularVelocity, float speed, float stability,
                               float reflection);
  void FixedUpdate() override;
};
