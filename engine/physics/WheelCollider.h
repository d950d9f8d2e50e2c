#pragma once
// WheelCollider: a ray-cast wheel with suspension and tyre friction that drives the Rigidbody
// above it. Each physics step (after FixedUpdate, where a drivetrain sets the torques), the
// wheel casts from its centre down the body's down axis over suspensionDistance + radius, pushes
// the body up with its spring and damper, and applies tyre forces at the contact: motor and
// brake torque along the wheel's forward direction, grip against sideways sliding, both bounded
// by the friction curves' grip times the load. Any number of wheels may share a body.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld;

/// Tyre grip: the force factor is extremumValue * stiffness at full load; slip values reach
/// extremumSlip at the grip limit and grow beyond it while the tyre slides.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f, extremumValue = 1, asymptoteSlip = 0.8f, asymptoteValue = 0.5f, stiffness = 1;
};

/// Suspension spring: force = spring * (compression beyond the target) + damper * compression
/// speed, never pulling the body down.
struct JointSpring {
  float spring = 35000, damper = 4500;
  float targetPosition = 0.5f;  ///< compression the spring rests at, as a fraction of the travel
};

/// The wheel's contact with the ground.
struct WheelHit {
  Collider* collider = nullptr;
  Vec3 point{0}, normal{0}, forwardDir{0}, sidewaysDir{0};
  float force = 0;  ///< suspension force, newtons
  float forwardSlip = 0, sidewaysSlip = 0;
};

class WheelCollider : public Component {
 public:
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring;
  float mass = 20;
  WheelFrictionCurve forwardFriction{0.4f, 1, 0.8f, 0.5f, 1};
  WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
  float motorTorque = 0, brakeTorque = 0;
  /// Degrees about the body's up axis, positive to the right.
  float steerAngle = 0;
  /// Wheel centre in this object's local space.
  Vec3 center{0};
  /// Layers the wheel rolls on.
  uint32_t groundMask = 0xFFFFFFFFu;

  bool IsGrounded() const { return grounded_; }
  /// Revolutions per minute, positive when rolling forwards.
  float Rpm() const { return rpm_; }
  bool GetGroundHit(WheelHit& out) const;
  /// Where the visible wheel is: suspension position, steer and spin.
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  float ForwardSlip() const { return hit_.forwardSlip; }
  float SidewaysSlip() const { return hit_.sidewaysSlip; }
  /// The rigidbody the wheel drives, or nullptr.
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void CastSuspension(PhysicsWorld& w);
  void ApplyForces(PhysicsWorld& w, float dt, int groundedOnBody);

  PhysicsWorld* world_ = nullptr;
  bool grounded_ = false;
  float rpm_ = 0, angularVelocity_ = 0, spin_ = 0;  ///< spin in degrees
  float compression_ = 0, lastCompression_ = 0;
  float hitDistance_ = 0;
  WheelHit hit_;
};

}  // namespace eng
