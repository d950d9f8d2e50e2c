#pragma once
// Collider: the base of every physics shape attached to a game object.
//
// A collider joins the physics world when it becomes active-and-enabled (OnEnable) and leaves it
// in OnDisable (also on destruction). A collider whose object, or a parent of it, carries an
// enabled Rigidbody is part of that body (several colliders form one compound body); any other
// collider is static, and is moved as a kinematic obstacle when its transform moves. The layer of
// the collider is its game object's layer; changes are picked up at the next physics step.
//
// Leaving the world ends every contact the collider is in: OnCollisionExit / OnTriggerExit are
// sent at once, from inside OnDisable (or destruction), to both sides of each pair it was in, so
// no exit owed is ever lost. During scene teardown no exits are sent.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;

namespace eng {

class PhysicsWorld;
class Rigidbody;
namespace phys {
struct PhysicsBody;
}

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// A trigger reports overlaps (OnTrigger*) and never pushes anything.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);
  /// Surface friction (0 = ice) and bounciness (0..1) of this collider's body.
  float Friction() const { return friction_; }
  void SetFriction(float f);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float b);

  /// The rigidbody this collider belongs to, or nullptr when it is static or not in the world.
  Rigidbody* AttachedRigidbody() const;
  /// True while the collider is part of the physics world.
  bool IsInWorld() const { return body_ != nullptr; }
  /// World-space bounding box; false when the collider is not in the world.
  bool GetBounds(Vec3& min, Vec3& max) const;
  /// Appends this collider's surface as world-space triangles (three indices per triangle).
  /// Boxes and meshes are exact; spheres and capsules are approximated by a convex hull.
  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;

  /// The collider's centre in its object's local space (before scale).
  virtual Vec3 LocalCenter() const { return Vec3(0); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Makes the Bullet shape for the object's world scale. Called by the world.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) = 0;
  /// Subclasses call this after a change of size or form, so the world rebuilds the shape.
  void ShapeChanged();
  /// False for components that register themselves differently (character controller).
  virtual bool JoinsRigidbody() const { return true; }
  /// The world this collider is registered with, or nullptr.
  PhysicsWorld* World() const { return world_; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  phys::PhysicsBody* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  uint32_t slot_ = 0;  ///< dense id while in the world (pair keys)
  std::vector<uint64_t> pairKeys_;  ///< keys of the contact pairs it is in, oldest first
  int layer_ = 0;      ///< layer when last checked
  bool isTrigger_ = false;
  bool hasIgnores_ = false;
  bool inDestructor_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.f;
};

}  // namespace eng
