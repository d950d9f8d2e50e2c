#pragma once
// One wheel of a car: it sits on the physics wheel and keeps the visible wheel model on it
// (placed on the ground contact, spun by the wheel's rpm and turned by its steer angle), and
// reports to the drivetrain whether it is grounded, its rpm and the road speed it turns at.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
class WheelCollider;
}  // namespace eng
class VDK_Drivetrain;

class VDK_Wheel : public eng::Component {
 public:
  eng::Handle<eng::Rigidbody> rigid;
  eng::Handle<VDK_Drivetrain> drivetrain;
  eng::Handle<eng::WheelCollider> wheelCollider;
  /// The visible wheel; set on the template.
  eng::Handle<eng::GameObject> wheelModel;
  /// Accumulated spin, degrees.
  float wheelRotation = 0;
  bool isGrounded = false;
  float totalSlip = 0;
  float rpm = 0;
  /// Road speed the wheel turns at, km/h.
  float wheelRPMToSpeed = 0;

  eng::WheelCollider* Collider() const;

  /// Finds the body, drivetrain and physics wheel; gives the model a clean pivot, or disables
  /// the wheel when it has none.
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  eng::Vec3 modelLocal_{0};
  bool placed_ = false;
};
