// PhysicsWorld: registration of colliders and rigidbodies, and the Bullet bodies built for them.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldParts.h"

namespace eng {

using phys::BodyKind;
using phys::PhysicsBody;
using phys::ToBt;
using phys::ToQuat;
using phys::ToVec;

namespace {
// Order-independent pair key: the smaller id is multiplied, wrapping at 64 bits, then XORed with
// the larger one. Ids 3 and 7 give (3 * constant) ^ 7 whichever is passed first, so callers never
// sort.
uint64_t PairKeyOfIds(uint64_t a, uint64_t b) { return a < b ? (a * 0x9E3779B97F4A7C15ull) ^ b : (b * 0x9E3779B97F4A7C15ull) ^ a; }
// Triggers and controllers fail the kind test, so only a Rigid body that is neither kinematic nor
// frozen counts.
bool IsDynamicBody(const PhysicsBody* b) {
  return b->kind == BodyKind::Rigid && b->rb && !b->rb->IsKinematic() && !b->rb->IsFrozenBySafety();
}
}  // namespace

// Reuses the most recently freed slot before growing. Numbering starts at 1, which leaves 0 for
// "no slot", the value RemoveCollider writes back.
uint32_t PhysicsWorld::AllocSlot() {
  if (!freeSlots_.empty()) {
    uint32_t s = freeSlots_.back();
    freeSlots_.pop_back();
    return s;
  }
  return nextSlot_++;
}

// The body is only listed here: the caller fills in kind, go, rb and colliders, then RebuildBody
// creates the Bullet object and inserts it.
PhysicsBody* PhysicsWorld::NewBody() {
  bodies_.push_back(std::make_unique<PhysicsBody>());
  PhysicsBody* b = bodies_.back().get();
  b->listIndex = bodies_.size() - 1;
  return b;
}

// Swaps the last body into the hole, so removal is constant time but bodies_ changes order.
// Deleting index 1 of 4 moves the body at 3 to 1 and corrects its listIndex. Leaving Bullet comes
// first, since the world holds a raw pointer to the object freed here.
void PhysicsWorld::DeleteBody(PhysicsBody* b) {
  RemoveFromBullet(b);
  size_t i = b->listIndex;
  if (i != bodies_.size() - 1) {
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->listIndex = i;
  }
  bodies_.pop_back();
}

void PhysicsWorld::RemoveFromBullet(PhysicsBody* b) {
  if (!b->inWorld) return;
  if (btRigidBody* rb = b->Rigid())
    parts_->world.removeRigidBody(rb);
  else
    parts_->world.removeCollisionObject(b->object.get());
  b->inWorld = false;
}

void PhysicsWorld::InsertBody(PhysicsBody* b) {
  if (b->inWorld) return;
  if (btRigidBody* rb = b->Rigid()) {
    // Group 1 with mask -1 passes Bullet's own group test for every body; layers and ignored pairs
    // are judged per collider in BodiesMayTouch instead.
    parts_->world.addRigidBody(rb, 1, -1);
    // Adding overwrites a body's gravity: set it after.
    if (b->kind == BodyKind::Rigid) rb->setGravity(b->rb->UseGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
  } else {
    parts_->world.addCollisionObject(b->object.get(), 1, -1);
  }
  b->inWorld = true;
}

// Bullet places a body at its centre, so the pose is the object's position plus the rotated
// offset. With position (5,0,0), a 90 degree turn about Z and offset (0,1,0), the centre lands at
// (4,0,0). FreezeBody does the reverse when it rebuilds a transform from Bullet's pose.
void PhysicsWorld::PushPose(PhysicsBody* b, bool teleport) {
  Transform& t = b->go->transform();
  // A controller's capsule stays upright whatever its object's rotation.
  Quat rot = b->kind == BodyKind::Controller ? Quat(1, 0, 0, 0) : t.Rotation();
  Vec3 pos = t.Position() + rot * b->offset;
  btTransform tr(ToBt(rot), ToBt(pos));
  b->object->setWorldTransform(tr);
  // Bullet derives a kinematic body's velocity from the gap between its interpolation and world
  // transforms. Making them equal means a teleport imparts no speed to what it touches.
  if (teleport) b->object->setInterpolationWorldTransform(tr);
  if (b->inWorld) parts_->world.updateSingleAabb(b->object.get());
  b->stamp = t.ChangeStamp();
  NoteMotion(b);
}

// One counter serves the whole world, so two bodies never share a version number, even when one
// replaces a deleted one.
void PhysicsWorld::BumpVersion(PhysicsBody* b) { b->version = ++versionCounter_; }

// Adds distance moved plus angle times reach to a running total that never shrinks, so two
// readings can be subtracted to see how much motion lies between them. Moving 0.1 while turning
// 0.2 rad with reach 2 adds 0.1 + 0.4 = 0.5.
void PhysicsWorld::NoteMotion(PhysicsBody* b) {
  const btTransform& now = b->object->getWorldTransform();
  const btScalar moved = (now.getOrigin() - b->lastPose.getOrigin()).length();
  const btScalar turned = now.getRotation().angleShortestPath(b->lastPose.getRotation());
  // Written as a negated >= because NaN fails every comparison; a plain "< 0" test would let it
  // into the total.
  if (!(moved >= 0) || !(turned >= 0)) {
    b->travel += 1e9;  // not finite: whatever it touched must look again
  } else {
    b->travel += double(moved + turned * b->reach);
  }
  b->lastPose = now;
}

// Searches from the collider's own object upwards, so the nearest rigidbody wins. One without a
// body_ is passed over, which AddRigidbody and RemoveRigidbody rely on when they set or clear that
// field.
Rigidbody* PhysicsWorld::FindRigidbodyFor(Collider* c) const {
  if (!c->JoinsRigidbody()) return nullptr;
  for (Transform* t = &c->transform(); t; t = t->Parent())
    for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
      if (rb->world_ == this && rb->body_) return rb;
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->world_) return;
  c->world_ = this;
  c->slot_ = AllocSlot();
  c->layer_ = c->gameObject()->Layer();
  colliders_.push_back(c);
  AttachCollider(c);
}

// A solid collider below a rigidbody joins that body's shape; anything else gets a body of its
// own. Expects c to have no body yet.
void PhysicsWorld::AttachCollider(Collider* c) {
  Rigidbody* rb = FindRigidbodyFor(c);
  if (rb && !c->IsTrigger()) {
    PhysicsBody* b = rb->body_;
    b->colliders.push_back(c);
    c->body_ = b;
    RebuildBody(b);
    return;
  }
  PhysicsBody* b = NewBody();
  b->kind = !c->JoinsRigidbody() ? BodyKind::Controller : (c->IsTrigger() ? BodyKind::Trigger : BodyKind::Static);
  b->go = c->gameObject();
  // The link to the rigidbody lets BodiesMayTouch reject a trigger against its own body, and lets
  // RemoveRigidbody find the trigger again.
  b->rb = b->kind == BodyKind::Trigger ? rb : nullptr;
  b->colliders.push_back(c);
  c->body_ = b;
  RebuildBody(b);
}

// Only a Rigid body is shared between colliders. The other kinds hold exactly one, so their body
// is deleted with it and rebuild has no effect.
void PhysicsWorld::DetachCollider(Collider* c, bool rebuild) {
  PhysicsBody* b = c->body_;
  if (!b) return;
  c->body_ = nullptr;
  if (b->kind == BodyKind::Rigid) {
    b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), c), b->colliders.end());
    if (rebuild) RebuildBody(b);
  } else {
    DeleteBody(b);
  }
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  if (c->world_ != this) return;
  // Exit callbacks can run arbitrary game code, so they wait until the collider is fully
  // unregistered.
  std::vector<Event> ended = TakePairsOf(c);  // out of the contact state first, exits sent last
  DetachCollider(c, scene_.IsLoaded());
  auto it = std::find(colliders_.begin(), colliders_.end(), c);
  if (it != colliders_.end()) colliders_.erase(it);
  freeSlots_.push_back(c->slot_);
  c->slot_ = 0;
  c->world_ = nullptr;
  c->shape_.reset();
  // No exits are sent while the scene is not loaded, nor from the collider's own destructor, where
  // it is no longer whole enough to be handed to callbacks.
  if (!scene_.IsLoaded() || c->inDestructor_) return;
  for (const Event& e : ended) DispatchEvent(e);
}

// The kind of a body is fixed when it is made, so switching between solid and trigger means
// detaching and attaching again. Any other change only needs the same body rebuilt.
void PhysicsWorld::ColliderChanged(Collider* c) {
  PhysicsBody* b = c->body_;
  if (!b) return;
  bool wantTrigger = c->IsTrigger() && c->JoinsRigidbody();
  bool isTrigger = b->kind == BodyKind::Trigger;
  if (wantTrigger == isTrigger) {
    RebuildBody(b);
    return;
  }
  DetachCollider(c, true);
  AttachCollider(c);
}

void PhysicsWorld::AddRigidbody(Rigidbody* rb) {
  if (rb->world_) return;
  rb->world_ = this;
  PhysicsBody* b = NewBody();
  b->kind = BodyKind::Rigid;
  b->go = rb->gameObject();
  b->rb = rb;
  // Must be set before the loop below: FindRigidbodyFor ignores a rigidbody that has no body_, and
  // no collider would be adopted.
  rb->body_ = b;
  // Adopt the colliders below that now belong to this body.
  for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>()) {
    // Colliders under a nearer rigidbody further down the hierarchy resolve to that one and are
    // left alone.
    if (c->world_ != this || FindRigidbodyFor(c) != rb) continue;
    // The collider may have its own static or trigger body, which is deleted, or belong to a
    // rigidbody higher up, which is rebuilt without it.
    if (c->body_ && c->body_ != b) DetachCollider(c, true);
    if (c->IsTrigger()) {
      AttachCollider(c);
    } else {
      // Solid colliders are listed directly instead of through AttachCollider, so the shape is
      // built once after the loop rather than once per collider.
      b->colliders.push_back(c);
      c->body_ = b;
    }
  }
  RebuildBody(b);
  // Restores the stored velocities, including those RemoveRigidbody saved, now that a Bullet body
  // exists to take them.
  if (btRigidBody* body = b->Rigid()) {
    body->setLinearVelocity(ToBt(rb->velocity_));
    body->setAngularVelocity(ToBt(rb->angularVelocity_));
  }
  for (Joint* j : joints_)
    if (j->Uses(rb) || j->gameObject() == rb->gameObject()) j->MarkDirty();
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rb) {
  if (rb->world_ != this) return;
  // Constraints refer to the Bullet body deleted below, so they have to go first.
  DetachJointsOf(rb);
  PhysicsBody* b = rb->body_;
  std::vector<Collider*> orphans;
  if (b) {
    if (btRigidBody* body = b->Rigid()) {
      rb->velocity_ = ToVec(body->getLinearVelocity());
      rb->angularVelocity_ = ToVec(body->getAngularVelocity());
    }
    orphans = b->colliders;
    // Clearing body_ makes the detach loop skip these solid colliders; their shared body is
    // deleted once, as a whole.
    for (Collider* c : orphans) c->body_ = nullptr;
    // Triggers are gathered before any is detached, because DetachCollider deletes their bodies
    // and reorders bodies_, which would upset this iteration.
    for (auto& other : bodies_)
      if (other->kind == BodyKind::Trigger && other->rb == rb) orphans.push_back(other->colliders[0]);
    for (Collider* c : orphans)
      if (c->body_) DetachCollider(c, false);
    DeleteBody(b);
  }
  // Cleared before the colliders are attached again, so FindRigidbodyFor passes over rb and they
  // join a rigidbody higher up or become static.
  rb->body_ = nullptr;
  rb->world_ = nullptr;
  if (!scene_.IsLoaded()) return;
  for (Collider* c : orphans)
    if (c->world_ == this && !c->body_) AttachCollider(c);
}

void PhysicsWorld::DetachJointsOf(Rigidbody* rb) {
  for (Joint* j : joints_)
    if (j->Uses(rb) || j->gameObject() == rb->gameObject()) {
      j->DestroyConstraint();
      j->MarkDirty();
    }
}

void PhysicsWorld::RigidbodyChanged(Rigidbody* rb, bool reshape) {
  PhysicsBody* b = rb->body_;
  if (!b) return;
  btRigidBody* body = b->Rigid();
  bool wasKinematic = body->isKinematicObject();
  bool kinematic = rb->IsKinematic() || rb->IsFrozenBySafety();
  if (wasKinematic != kinematic || reshape) {
    // Body kind changes what it pairs with and which mesh shapes it may use: rebuild.
    RebuildBody(b);
    // Constraint frames are measured from the centre of mass, which the rebuild may have moved, so
    // the joints start afresh.
    for (Joint* j : joints_)
      if (j->Uses(rb) || j->gameObject() == rb->gameObject()) {
        j->DestroyConstraint();
        j->MarkDirty();
      }
    return;
  }
  ApplyRigidSettings(b);
}

void PhysicsWorld::ApplyRigidSettings(PhysicsBody* b) {
  Rigidbody* rb = b->rb;
  btRigidBody* body = b->Rigid();
  bool kinematic = rb->IsKinematic() || rb->IsFrozenBySafety();
  // Both kind flags are stripped so that the branches below choose the kind from scratch.
  int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) {
    // Has to precede setCollisionFlags: a mass of 0 makes Bullet mark the body static, and the
    // next call overwrites that with kinematic.
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Awake until it has stood still for a few steps (PreStep puts it to sleep then).
    body->forceActivationState(ACTIVE_TAG);
    b->idleSteps = 0;
  } else {
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = body->getCollisionShape();
    if (!b->colliders.empty()) shape->calculateLocalInertia(rb->Mass(), inertia);
    // Bullet reads a zero inertia component as "cannot turn". An empty or degenerate shape
    // therefore gets a tenth of the mass on each axis, 0.5 for a mass of 5. The negated tests
    // catch NaN too.
    if (!(inertia.x() > 0) || !(inertia.y() > 0) || !(inertia.z() > 0)) inertia = btVector3(1, 1, 1) * rb->Mass() * 0.1f;
    body->setMassProps(rb->Mass(), inertia);
    body->setCollisionFlags(flags);
    if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
  }
  // Keeps Bullet's world-wide gravity setting from replacing the per-body choice on the next line.
  // That call turns the acceleration into a force using the current mass, so it follows
  // setMassProps.
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(rb->UseGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
  body->updateInertiaTensor();
  // Bullet scales velocity by (1 - damping)^dt, so 1 - exp(-d) yields a decay of exp(-d * dt)
  // whatever the step length. A drag of 0.5 becomes about 0.393, leaving about 61% of the speed
  // after one second. Negative drag counts as 0.
  auto damp = [](float d) { return std::clamp(1.f - std::exp(-std::max(d, 0.f)), 0.f, 1.f); };
  body->setDamping(damp(rb->Drag()), damp(rb->AngularDrag()));
  uint32_t c = rb->Constraints();
  body->setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
  body->setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
  if (rb->DetectionMode() != CollisionDetectionMode::Discrete && !b->colliders.empty()) {
    btVector3 lo, hi;
    body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = (hi - lo) * 0.5f;
    // Continuous detection is sized by the thinnest half extent. A 2 x 0.4 x 1 box gives r = 0.2,
    // so sweeping starts once a step moves it more than 0.1, with a sphere of radius 0.16. The
    // floor keeps a flat shape from yielding 0, which would turn the sweep off.
    float r = std::max(std::min(ext.x(), std::min(ext.y(), ext.z())), 1e-3f);
    body->setCcdMotionThreshold(r * 0.5f);
    body->setCcdSweptSphereRadius(r * 0.8f);
  } else {
    body->setCcdMotionThreshold(0);
    body->setCcdSweptSphereRadius(0);
  }
  if (b->inWorld && !kinematic) body->activate(true);
}

// Rebuilds shapes, offset, flags and pose from the current components. The body leaves Bullet
// first and returns last, so pairs and cached contacts made for the old shape are dropped and
// chosen anew.
void PhysicsWorld::RebuildBody(PhysicsBody* b) {
  RemoveFromBullet(b);
  // The compound points at the colliders' shapes, so it goes before the loop replaces them.
  b->compound.reset();
  for (Collider* c : b->colliders) {
    c->shape_ = c->BuildShape(c->transform().LossyScale());
    c->shape_->setUserPointer(c);
    c->layer_ = c->gameObject()->Layer();
  }
  btCollisionShape* shape = nullptr;
  Transform& t = b->go->transform();
  if (b->kind == BodyKind::Rigid) {
    Rigidbody* rb = b->rb;
    // Only rotation and position are undone, not scale: each shape was already built at its world
    // scale, so the local placements must stay in world units.
    Quat invRot = glm::inverse(t.Rotation());
    Vec3 origin = t.Position();
    std::vector<btTransform> local;
    Vec3 weighted(0);
    float totalVolume = 0;
    for (Collider* c : b->colliders) {
      Vec3 centreWorld = c->transform().TransformPoint(c->LocalCenter());
      Vec3 rel = invRot * (centreWorld - origin);
      Quat relRot = invRot * c->transform().Rotation();
      local.emplace_back(ToBt(relRot), ToBt(rel));
      btVector3 lo, hi;
      c->shape_->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 e = hi - lo;
      // Bounding-box volume stands in for mass when averaging the centre. Volumes 1 at x = 0 and 3
      // at x = 4 put it at x = 3. The floor gives flat shapes some weight and keeps the total
      // above zero.
      float vol = std::max(e.x() * e.y() * e.z(), 1e-9f);
      weighted += rel * vol;
      totalVolume += vol;
    }
    Vec3 com = rb->comSet_ ? rb->com_ : (totalVolume > 0 ? weighted / totalVolume : Vec3(0));
    b->offset = com;
    // A lone collider can skip the compound if it is unrotated and centred on the centre of mass.
    // Without an explicit centre of mass the latter holds even for an off-centre collider, since
    // offset takes up the difference.
    bool single = b->colliders.size() == 1 &&
                  local[0].getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f &&
                  (local[0].getOrigin() - ToBt(com)).length2() < 1e-12f;
    if (b->colliders.empty()) {
      // No solid collider yet: a speck that pairs with nothing keeps the body simulated.
      if (!b->emptyShape) b->emptyShape = std::make_unique<btSphereShape>(1e-3f);
      shape = b->emptyShape.get();
    } else if (single) {
      shape = b->colliders[0]->shape_.get();
    } else {
      b->compound = std::make_unique<btCompoundShape>(true, int(b->colliders.size()));
      for (size_t i = 0; i < b->colliders.size(); ++i) {
        // Children are placed relative to the centre of mass, the body's origin in Bullet. They
        // are added in colliders order, because ColliderOf uses the child index to look up that
        // list.
        btTransform ct = local[i];
        ct.setOrigin(ct.getOrigin() - ToBt(com));
        b->compound->addChildShape(ct, b->colliders[i]->shape_.get());
      }
      shape = b->compound.get();
    }
  } else {
    Collider* c = b->colliders[0];
    // Scaled but not rotated; PushPose applies the rotation.
    b->offset = c->LocalCenter() * t.LossyScale();
    shape = c->shape_.get();
  }
  // The Bullet object is created once and kept through later rebuilds; only its shape is swapped.
  if (!b->object) {
    if (b->kind == BodyKind::Trigger) {
      b->object = std::make_unique<btCollisionObject>();
      b->object->setCollisionShape(shape);
    } else {
      btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, shape);
      b->object = std::make_unique<btRigidBody>(ci);
    }
    b->object->setUserPointer(b);
  } else {
    b->object->setCollisionShape(shape);
  }
  btCollisionObject* obj = b->object.get();
  if (!b->colliders.empty()) {
    obj->setFriction(b->colliders[0]->Friction());
    obj->setRestitution(b->colliders[0]->Bounciness());
  }
  switch (b->kind) {
    case BodyKind::Trigger:
      obj->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                             (b->rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
      // Bullet never moves a trigger: its box is updated when it is placed, and its pairs are
      // tested whatever the activation (TriggerPairStep).
      obj->forceActivationState(ISLAND_SLEEPING);
      break;
    case BodyKind::Controller:
      obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      obj->forceActivationState(DISABLE_DEACTIVATION);
      break;
    case BodyKind::Static:
      // Construction with mass 0 already made the object static. One flagged as moved is presented
      // as kinematic and kept awake instead.
      if (b->moved) {
        obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        obj->forceActivationState(DISABLE_DEACTIVATION);
      }
      break;
    case BodyKind::Rigid: ApplyRigidSettings(b); break;
  }
  {
    btVector3 lo, hi;
    obj->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    b->reach = float(std::max(lo.length(), hi.length()));
  }
  // Needs the offset and reach computed above, and runs before insertion so the body enters the
  // broadphase at its real place.
  PushPose(b, true);
  BumpVersion(b);
  InsertBody(b);
  if (b->kind == BodyKind::Rigid && !b->rb->IsKinematic()) b->Rigid()->activate(true);
}

void PhysicsWorld::FreezeBody(PhysicsBody* b, const char* reason) {
  if (!b || b->kind != BodyKind::Rigid) return;
  Rigidbody* rb = b->rb;
  // Makes repeated calls harmless: the warning and the rebuild happen once while the flag stays
  // set.
  if (rb->frozen_) return;
  rb->frozen_ = true;
  rb->isKinematic_ = true;
  rb->velocity_ = rb->angularVelocity_ = Vec3(0);
  btRigidBody* body = b->Rigid();
  body->clearForces();
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  // Keep a finite placement: the transform's when it is sane, else Bullet's, else the origin.
  Transform& t = b->go->transform();
  // Done before RebuildBody, which reads the transform to place the body again.
  if (!IsFinite(t.Position())) {
    const btTransform& cur = body->getWorldTransform();
    Vec3 p = ToVec(cur.getOrigin());
    if (IsFinite(p))
      t.SetPositionAndRotation(p - ToQuat(cur.getRotation()) * b->offset, ToQuat(cur.getRotation()));
    else
      t.SetPositionAndRotation(Vec3(0), Quat(1, 0, 0, 0));
  }
  Log::Warning(std::string("physics: body ") + b->go->Name() + " frozen: " + reason);
  RebuildBody(b);
  for (Joint* j : joints_)
    if (j->Uses(rb) || j->gameObject() == rb->gameObject()) {
      j->DestroyConstraint();
      j->MarkDirty();
    }
}

// The hasIgnores_ flags spare most pairs the hash lookup. IgnoreCollision sets them on both
// colliders and leaves them set when a pair is allowed again, so they mean "maybe". Layers come
// from the copy RebuildBody refreshes.
bool PhysicsWorld::CollidersMayTouch(const Collider* a, const Collider* b) const {
  if (!Physics::LayersCollide(a->layer_, b->layer_)) return false;
  if (a->hasIgnores_ && b->hasIgnores_ && ignoredPairs_.count(PairKeyOfIds(a->InstanceId(), b->InstanceId())))
    return false;
  return true;
}

bool PhysicsWorld::BodiesMayTouch(const PhysicsBody* a, const PhysicsBody* b) const {
  if (a == b) return false;
  if (a->IsStaticCategory() && b->IsStaticCategory()) return false;
  if (a->rb && a->rb == b->rb) return false;
  bool trigger = a->kind == BodyKind::Trigger || b->kind == BodyKind::Trigger;
  // Two solid bodies that are both kinematic, frozen or controllers get no pair, as neither could
  // be pushed; a trigger still needs one to report overlaps.
  if (!trigger && !IsDynamicBody(a) && !IsDynamicBody(b)) return false;
  // One permitted collider pair is enough to keep the whole body pair, so single children still
  // have to be filtered later.
  for (const Collider* ca : a->colliders)
    for (const Collider* cb : b->colliders)
      if (CollidersMayTouch(ca, cb)) return true;
  return false;
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) return;
  uint64_t key = PairKeyOfIds(a->InstanceId(), b->InstanceId());
  if (ignore) {
    ignoredPairs_.insert(key);
    a->hasIgnores_ = b->hasIgnores_ = true;
  } else {
    ignoredPairs_.erase(key);
  }
  // Pairs are decided when the broadphase makes them: drop or make this one pair now (a pass
  // over the broadphase would cost every pair of the world, and shots do this when fired).
  PhysicsBody* ba = a->body_;
  PhysicsBody* bb = b->body_;
  if (!ba || !bb || ba == bb || !ba->inWorld || !bb->inWorld) return;
  btBroadphaseProxy* pa = ba->object->getBroadphaseHandle();
  btBroadphaseProxy* pb = bb->object->getBroadphaseHandle();
  if (!pa || !pb) return;
  btOverlappingPairCache* cache = parts_->world.getPairCache();
  // With compound bodies, ignoring one collider pair may leave others allowed. The body pair is
  // then kept and only its cached contact data cleared.
  if (!BodiesMayTouch(ba, bb)) {
    cache->removeOverlappingPair(pa, pb, &parts_->dispatcher);
  } else if (btBroadphasePair* pair = cache->findPair(pa, pb)) {
    cache->cleanOverlappingPair(*pair, &parts_->dispatcher);  // child pairs are chosen afresh
  } else if (TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax)) {
    // The boxes already overlap, so the broadphase may not report the pair as new; it is added by
    // hand.
    cache->addOverlappingPair(pa, pb);
  }
}

bool PhysicsWorld::IsCollisionIgnored(const Collider* a, const Collider* b) const {
  return a && b && ignoredPairs_.count(PairKeyOfIds(a->InstanceId(), b->InstanceId())) != 0;
}

// The child index means something only for a compound. For a single shape, or an index out of
// range, the first collider is the answer.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) {
  auto* b = obj ? static_cast<PhysicsBody*>(obj->getUserPointer()) : nullptr;
  if (!b || b->colliders.empty()) return nullptr;
  if (b->compound && childIndex >= 0 && size_t(childIndex) < b->colliders.size()) return b->colliders[size_t(childIndex)];
  return b->colliders[0];
}

void PhysicsWorld::ForEachStaticCollider(const std::function<void(Collider&)>& fn) const {
  // Iterates over a snapshot of handles, because fn may add or destroy colliders; one destroyed
  // meanwhile yields null and is skipped. Triggers without a rigidbody are included.
  std::vector<Handle<Collider>> list;
  for (Collider* c : colliders_)
    if (c->body_ && c->body_->kind != BodyKind::Rigid && !c->body_->rb && c->body_->kind != BodyKind::Controller)
      list.emplace_back(c);
  for (auto& h : list)
    if (Collider* c = h.Get()) fn(*c);
}

void PhysicsWorld::CollectStaticTriangles(uint32_t mask, std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  for (Collider* c : colliders_) {
    // The Static kind excludes triggers, controllers and anything joined to a rigidbody. The
    // output vectors are not cleared here, so results add to what the caller passed in.
    if (!c->body_ || c->body_->kind != BodyKind::Static) continue;
    if (!(Layers::Bit(c->gameObject()->Layer()) & mask)) continue;
    c->AppendWorldTriangles(vertices, indices);
  }
}

}  // namespace eng
