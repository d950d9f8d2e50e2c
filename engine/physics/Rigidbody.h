#pragma once
// Rigidbody: puts its object under the physics simulation. Colliders on the object and on its
// children (down to the next Rigidbody) form its shape. Dynamic bodies write their pose back to
// the transform after every physics step; setting the transform of any body teleports it.
//
// Safety: a body whose position or velocity becomes NaN or infinite, or that leaves the world
// bounds (PhysicsWorld::SetWorldBounds), is frozen: it is made kinematic with zero velocity and
// one warning is logged. Non-finite arguments to the setters and forces freeze it the same way.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld;
namespace phys {
struct PhysicsBody;
}

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  /// Mass in kilograms (values below 1e-7 are raised to it).
  void SetMass(float m);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  /// A kinematic body is moved only by its transform or MovePosition/MoveRotation; it pushes
  /// dynamic bodies but nothing pushes it.
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool on);

  /// Linear velocity of the centre of mass, world units per second.
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& v);
  /// Angular velocity, radians per second, world axes.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& w);
  /// Linear and angular drag: the velocity decays by exp(-drag * t).
  float Drag() const { return drag_; }
  void SetDrag(float d);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  /// Angular speed limit in radians per second (7 by default).
  float MaxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w > 0 ? w : 0; }

  /// Centre of mass in the object's local space. Computed from the colliders until set.
  Vec3 CenterOfMass() const;
  void SetCenterOfMass(const Vec3& local);
  /// Back to the centre of mass computed from the colliders.
  void ResetCenterOfMass();
  Vec3 WorldCenterOfMass() const;

  /// Freeze flags (RigidbodyConstraints bits), in world axes.
  uint32_t Constraints() const { return constraints_; }
  void SetConstraints(uint32_t flags);
  CollisionDetectionMode DetectionMode() const { return detection_; }
  /// Continuous modes sweep the body between steps so small fast bodies do not tunnel.
  void SetCollisionDetectionMode(CollisionDetectionMode m);

  void AddForce(const Vec3& f, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localF, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& t, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& localT, ForceMode mode = ForceMode::Force);
  /// A force applied at a world point (adds the matching torque).
  void AddForceAtPosition(const Vec3& f, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  /// Pushes the body away from `centre` with force * (1 - distance / radius) (nothing beyond the
  /// radius; full force for radius 0). The push direction starts from the centre lowered by
  /// upwardsModifier along the world up, which lifts bodies as explosions do.
  void AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  /// Velocity of a world point moving with the body.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  /// Kinematic bodies: move there during the next step, pushing what is in the way.
  /// Dynamic bodies: teleport there.
  void MovePosition(const Vec3& p);
  void MoveRotation(const Quat& q);
  /// Pose of the body (its object's placement) as the physics world sees it.
  Vec3 Position() const;
  Quat Rotation() const;

  /// True once the safety check froze this body.
  bool IsFrozenBySafety() const { return frozen_; }
  bool IsInWorld() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Joint;
  bool CheckFinite(const Vec3& v, const char* what);
  void ApplyForce(const Vec3& f, const Vec3* relPos, ForceMode mode);

  PhysicsWorld* world_ = nullptr;
  phys::PhysicsBody* body_ = nullptr;
  float mass_ = 1;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool frozen_ = false;
  bool comSet_ = false;
  Vec3 com_{0};
  Vec3 velocity_{0}, angularVelocity_{0};  ///< kept while not in the world
  float drag_ = 0, angularDrag_ = 0.05f, maxAngularVelocity_ = 7;
  uint32_t constraints_ = 0;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  bool hasMovePos_ = false, hasMoveRot_ = false;
  Vec3 movePos_{0};
  Quat moveRot_{1, 0, 0, 0};
};

}  // namespace eng
