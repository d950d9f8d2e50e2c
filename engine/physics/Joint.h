#pragma once
// Joint: the base of the constraints between the Rigidbody on this object and a connected
// Rigidbody (or the world when there is none). The joint is (re)built at the next physics step
// after it is enabled or its connected body changes, and takes the placement of both bodies at
// that moment as its rest placement. It is dropped while either body is out of the world and
// rebuilt when both are back. A joint between two bodies that are both kinematic does nothing.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace eng {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Rigidbody* ConnectedBody() const { return connected_.Get(); }
  /// Connects another body (nullptr: the world); rebuilt at the next step.
  void SetConnectedBody(Rigidbody* rb);
  /// Anchor point on this object's body, in its local space.
  Vec3 Anchor() const { return anchor_; }
  void SetAnchor(const Vec3& local);
  /// True while a Bullet constraint is in place.
  bool IsBuilt() const { return constraint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Everything a joint needs to make its constraint. `other` is nullptr for the world; the
  /// frames place the joint at the anchor, with the rest placement of the two bodies.
  struct BuildInfo {
    btRigidBody* own;
    btRigidBody* other;
    Rigidbody* ownBody;
    Rigidbody* otherBody;
    float effectiveMass;  ///< smallest mass among the dynamic bodies
    float dt;
  };
  /// Makes the constraint; nullptr when the joint needs none (forces only).
  virtual std::unique_ptr<btTypedConstraint> Create(const BuildInfo& info, const btTransform& frameOwn,
                                                    const btTransform& frameOther) = 0;
  /// Called each step before Bullet steps, after the joint is built.
  virtual void PreStep(float /*dt*/) {}
  /// Orientation of the joint frame in the own body's frame (identity: the body's axes).
  virtual Quat FrameRotation(const Quat& ownRotation) const;
  /// Marks the joint for rebuilding at the next step.
  void MarkDirty() { dirty_ = true; }
  btTypedConstraint* Constraint() const { return constraint_.get(); }

 private:
  friend class PhysicsWorld;
  /// Builds when both bodies are in the world; returns false to retry next step.
  bool Rebuild(float dt);
  void DestroyConstraint();
  bool Uses(const Rigidbody* rb) const;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  Handle<Rigidbody> connected_;
  Handle<Rigidbody> builtOwn_, builtOther_;
  Vec3 anchor_{0};
  bool dirty_ = true;
};

}  // namespace eng
