#pragma once
// The world's record of one Bullet collision object and the colliders it stands for. Internal to
// the physics module: components reach it only through PhysicsWorld.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Rigidbody;
class Collider;
}  // namespace eng

namespace eng::phys {

enum class BodyKind : uint8_t {
  Static,     ///< colliders with no rigidbody; moved as kinematic when their transform moves
  Rigid,      ///< a Rigidbody with its non-trigger colliders (one shape or a compound)
  Trigger,    ///< one trigger collider, following its own transform
  Controller  ///< a character controller's capsule, moved by Move or its transform
};

struct PhysicsBody {
  BodyKind kind = BodyKind::Static;
  GameObject* go = nullptr;   ///< the object whose transform places the body
  Rigidbody* rb = nullptr;    ///< Rigid: the body; Trigger: the rigidbody it belongs to, if any
  std::vector<Collider*> colliders;  ///< child order of the compound, when there is one
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> emptyShape;  ///< a rigidbody with no solid collider yet
  Vec3 offset{0};             ///< body origin in the object's frame (centre of mass or collider centre)
  uint64_t stamp = ~0ull;     ///< transform change stamp last pushed or written back
  Vec3 preVelocity{0};        ///< linear velocity at the start of the step
  /// Changes whenever the body's shape changes or it wakes (trigger pairs redo their overlap
  /// test then).
  uint64_t version = 0;
  /// How far any point of the body has moved in total, at most (distance plus turn times reach);
  /// a trigger pair whose shapes were d apart need not look again before the two moved d.
  double travel = 0;
  btTransform lastPose = btTransform::getIdentity();  ///< placement travel was counted up to
  float reach = 0;            ///< farthest point of the shape from the body's origin
  size_t listIndex = 0;
  int idleSteps = 0;          ///< kinematic: fixed steps since it last moved
  bool wasActive = true;      ///< Bullet's activation at the end of the last step
  int groundedWheels = 0;
  bool moved = false;         ///< a static body whose transform moved: now kinematic in Bullet
  bool inWorld = false;

  bool IsStaticCategory() const { return kind == BodyKind::Static || (kind == BodyKind::Trigger && !rb); }
  btRigidBody* Rigid() const { return btRigidBody::upcast(object.get()); }
};

}  // namespace eng::phys
