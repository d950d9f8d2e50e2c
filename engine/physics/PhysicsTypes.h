#pragma once
// Value types shared by the physics components, queries and contact callbacks.
#include <cstdint>
#include <span>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class CharacterController;

/// How AddForce and AddTorque interpret their argument.
enum class ForceMode : uint8_t {
  Force,          ///< continuous force (newtons), applied over the next step, mass-dependent
  Acceleration,   ///< continuous acceleration, mass-independent
  Impulse,        ///< instant change of momentum, mass-dependent
  VelocityChange  ///< instant change of velocity, mass-independent
};

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction : uint8_t {
  UseGlobal,  ///< follow PhysicsWorld::QueriesHitTriggers()
  Ignore,     ///< never report triggers
  Collide     ///< always report triggers
};

/// How a body is kept from tunnelling through thin geometry.
enum class CollisionDetectionMode : uint8_t {
  Discrete,              ///< contacts at step positions only
  Continuous,            ///< swept test against other geometry for fast motion
  ContinuousDynamic,     ///< same as Continuous here
  ContinuousSpeculative  ///< same as Continuous here
};

/// Axes a body may not move or turn along (bit flags, world axes).
enum RigidbodyConstraints : uint32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation
};

/// One point of contact, seen from the collider that receives the callback.
struct ContactPoint {
  Vec3 point{0};   ///< world position on the other collider's surface
  Vec3 normal{0};  ///< unit normal pointing from the other collider towards this one
  float separation = 0;  ///< negative when the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// What a collision callback receives. Valid only during the callback: copy what must be kept.
struct Collision {
  Collider* collider = nullptr;      ///< the other collider
  GameObject* gameObject = nullptr;  ///< the other collider's rigidbody object, else its own object
  Rigidbody* rigidbody = nullptr;    ///< the other collider's rigidbody, or nullptr when static
  Collider* thisCollider = nullptr;  ///< the receiving side's collider
  /// Velocity of the other side relative to this side, at the start of the step (the impact
  /// speed, before the solver resolved it).
  Vec3 relativeVelocity{0};
  std::span<const ContactPoint> contacts;  ///< empty in OnCollisionExit
  int ContactCount() const { return int(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts[size_t(i)]; }
};

/// A query hit.
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  ///< the collider's object
  Rigidbody* rigidbody = nullptr;    ///< the collider's rigidbody, if any
  Vec3 point{0};                     ///< world hit point
  Vec3 normal{0};                    ///< world surface normal at the hit
  float distance = 0;                ///< from the query origin along its direction
  int triangleIndex = -1;            ///< for concave mesh colliders, the triangle hit
};

/// A collider hit by a character controller during Move.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  Vec3 moveDirection{0};  ///< unit direction of the move that hit
  float moveLength = 0;   ///< length of that move
};

}  // namespace eng
