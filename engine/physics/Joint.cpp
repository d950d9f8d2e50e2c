/*
 * Keeps a joint component and its Bullet constraint in step. Enabling registers the joint with the
 * PhysicsWorld; changing the connected body or the anchor drops the constraint and marks the joint
 * dirty. Rebuild then makes a new one through the subclass's Create, once the bodies it needs
 * exist.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

using phys::ToBt;

Joint::Joint() = default;

Joint::~Joint() {
  if (world_) world_->RemoveJoint(this);
}

void Joint::OnEnable() {
  if (Scene* s = GetScene()) s->System<PhysicsWorld>().AddJoint(this);
}
void Joint::OnDisable() {
  if (world_) world_->RemoveJoint(this);
}
void Joint::OnDestroy() {
  if (world_) world_->RemoveJoint(this);
}

void Joint::SetConnectedBody(Rigidbody* rb) {
  connected_ = Handle<Rigidbody>(rb);
  DestroyConstraint();
  MarkDirty();
}

void Joint::SetAnchor(const Vec3& local) {
  anchor_ = local;
  DestroyConstraint();
  MarkDirty();
}

Quat Joint::FrameRotation(const Quat&) const { return Quat(1, 0, 0, 0); }

bool Joint::Uses(const Rigidbody* rb) const {
  // Checks the built pair as well as connected_, which may already name a new body before the next
  // rebuild.
  return rb && (builtOwn_.Get() == rb || builtOther_.Get() == rb || connected_.Get() == rb);
}

void Joint::DestroyConstraint() {
  // Bullet holds a plain pointer, so the constraint must leave its world before it is freed.
  if (constraint_ && world_) world_->Bullet().removeConstraint(constraint_.get());
  constraint_.reset();
}

bool Joint::Rebuild(float dt) {
  DestroyConstraint();
  if (!world_ || !gameObject()) return false;
  Rigidbody* own = GetComponent<Rigidbody>();
  Rigidbody* other = connected_.Get();
  // A joint connected to its own body is treated as tied to the world.
  if (other == own) other = nullptr;
  if (!own || !own->body_ || (other && !other->body_)) return false;  // wait for both bodies
  btRigidBody* ownBt = own->body_->Rigid();
  btRigidBody* otherBt = other ? other->body_->Rigid() : nullptr;
  builtOwn_ = Handle<Rigidbody>(own);
  builtOther_ = Handle<Rigidbody>(other);
  dirty_ = false;
  bool ownDyn = !ownBt->isKinematicObject();
  bool otherDyn = otherBt && !otherBt->isKinematicObject();
  if (!ownDyn && !otherDyn) return true;  // nothing can move: nothing to hold
  // The lighter moving body sets the effective mass: 1 and 10 give 1. Kinematic bodies do not
  // count.
  float mass = 1e30f;
  if (ownDyn) mass = std::min(mass, own->Mass());
  if (otherDyn) mass = std::min(mass, other->Mass());

  const btTransform& ownPose = ownBt->getWorldTransform();
  Quat ownRot = own->transform().Rotation();
  Vec3 anchorBody = anchor_ * own->transform().LossyScale() - own->body_->offset;
  btTransform frameOwn(ToBt(FrameRotation(ownRot)), ToBt(anchorBody));
  btTransform worldFrame = ownPose * frameOwn;
  // The same world frame seen from the other body, so both frames coincide now and the current
  // pose becomes the rest pose.
  btTransform frameOther = otherBt ? otherBt->getWorldTransform().inverse() * worldFrame : worldFrame;
  BuildInfo info{ownBt, otherBt, own, other, mass, dt};
  constraint_ = Create(info, frameOwn, frameOther);
  if (constraint_) {
    // The flag turns off collisions between the two linked bodies. Both are then woken, as a
    // sleeping body would not react to the new joint.
    world_->Bullet().addConstraint(constraint_.get(), true);
    ownBt->activate(true);
    if (otherBt) otherBt->activate(true);
  }
  return true;
}

}  // namespace eng
