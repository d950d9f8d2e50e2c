// PhysicsWorld: construction, settings and the fixed step.
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerOverlap.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WorldParts.h"

namespace eng {

using phys::BodyKind;
using phys::PhysicsBody;
using phys::ToBt;
using phys::ToQuat;
using phys::ToVec;

namespace phys {

// Decides whether two overlapping boxes become a pair at all. Objects with no PhysicsBody behind
// them fall back to Bullet's group and mask test, which must pass in both directions.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  auto* b0 = o0 ? static_cast<PhysicsBody*>(o0->getUserPointer()) : nullptr;
  auto* b1 = o1 ? static_cast<PhysicsBody*>(o1->getUserPointer()) : nullptr;
  if (!b0 || !b1)
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) && (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
  return world->BodiesMayTouch(b0, b1);
}

// The base class returns the existing pair when the two are already paired, so only a grown count
// means a new one. This keeps each partner listed once.
btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(p0, p1);
  if (pair && getNumOverlappingPairs() != before) {
    partners_[p0].push_back(p1);
    partners_[p1].push_back(p0);
  }
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher* d) {
  const int before = getNumOverlappingPairs();
  void* r = btHashedOverlappingPairCache::removeOverlappingPair(p0, p1, d);
  if (getNumOverlappingPairs() != before) {
    Forget(p0, p1);
    Forget(p1, p0);
  }
  return r;
}

// Walks only the partners of this proxy, where the stock cache would scan every pair. The list is
// moved out and its entry erased first, so the loop does not depend on a map entry that changes
// meanwhile. The base class removal is called by name to bypass the override above, which would
// edit partners_ again.
void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* d) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  std::vector<btBroadphaseProxy*> list = std::move(it->second);
  partners_.erase(it);
  for (btBroadphaseProxy* other : list) {
    btHashedOverlappingPairCache::removeOverlappingPair(proxy, other, d);
    Forget(other, proxy);
  }
}

// Frees the collision algorithms of the pairs but keeps the pairs, so partners_ stays as it is.
void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* d) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  for (btBroadphaseProxy* other : it->second)
    if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, d);
}

// Removes by overwriting with the last element, so order is not kept: forgetting a in [a, b, c]
// leaves [c, b]. An emptied list loses its map entry, so the map holds only proxies that have
// partners.
void PairCache::Forget(btBroadphaseProxy* of, btBroadphaseProxy* partner) {
  auto it = partners_.find(of);
  if (it == partners_.end()) return;
  auto& list = it->second;
  auto at = std::find(list.begin(), list.end(), partner);
  if (at != list.end()) {
    *at = list.back();
    list.pop_back();
  }
  if (list.empty()) partners_.erase(it);
}

namespace {
// Child shapes of compound bodies carry their collider: filter them per collider pair.
bool ChildShapesMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
  auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
  // Shapes with no collider attached are not filtered here.
  if (!c0 || !c1 || !c0->IsInWorld()) return true;
  return c0->GetScene()->System<PhysicsWorld>().CollidersMayTouch(c0, c1);
}

// Pairs with a trigger get an overlap test from their world; the rest Bullet's contacts.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  auto* b0 = o0 ? static_cast<PhysicsBody*>(o0->getUserPointer()) : nullptr;
  auto* b1 = o1 ? static_cast<PhysicsBody*>(o1->getUserPointer()) : nullptr;
  auto& dispatcher = static_cast<Dispatcher&>(d);
  // The world pointer is null once the world's destructor has begun, hence the test.
  if (b0 && b1 && dispatcher.world && (b0->kind == BodyKind::Trigger || b1->kind == BodyKind::Trigger)) {
    dispatcher.world->TriggerPairStep(pair, d);
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, d, info);
}
}  // namespace

}  // namespace phys

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), parts_(std::make_unique<phys::WorldParts>()) {
  parts_->filter.world = this;
  parts_->dispatcher.world = this;
  parts_->dispatcher.setNearCallback(&phys::NearCallback);
  parts_->world.getPairCache()->setOverlapFilterCallback(&parts_->filter);
  // Bounding boxes of bodies Bullet does not move are brought up to date when they are placed
  // (PushPose), so parked and sleeping bodies stay out of the broadphase's moving set.
  parts_->world.setForceUpdateAllAabbs(false);
  // A moving box is refreshed in the broadphase only once it leaves a box grown a quarter of
  // its size ahead of its motion, not on every step of a walk.
  parts_->broadphase.m_prediction = 0.25f;
  parts_->world.setGravity(ToBt(gravity_));
  // These two callbacks are Bullet globals shared by all worlds, which is why the function finds
  // its world through the collider's scene.
  gCompoundChildShapePairCallback = &phys::ChildShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = &phys::ChildShapesMayTouch;
  // Starting from the current version avoids a needless refresh of all proxies in the first step.
  matrixVersion_ = Physics::LayerMatrixVersion();
}

PhysicsWorld::~PhysicsWorld() {
  // Trigger pairs Bullet frees from here on report to nobody.
  parts_->dispatcher.world = nullptr;
  // Constraints go first, since they refer to the bodies destroyed below. Components may outlive
  // the world, so their pointers back to it are cleared.
  for (Joint* j : joints_) {
    j->DestroyConstraint();
    j->world_ = nullptr;
  }
  for (WheelCollider* w : wheels_) w->world_ = nullptr;
  for (Collider* c : colliders_) {
    c->world_ = nullptr;
    c->body_ = nullptr;
  }
  for (auto& b : bodies_) {
    RemoveFromBullet(b.get());
    if (b->kind == BodyKind::Rigid && b->rb) {
      b->rb->world_ = nullptr;
      b->rb->body_ = nullptr;
    }
  }
  bodies_.clear();
  // Shapes are freed last, because Bullet bodies point to them without owning them.
  for (Collider* c : colliders_) c->shape_.reset();
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() { return parts_->world; }

// Bullet's own setGravity passes the value on to active bodies only, so sleeping ones are set
// here. Dynamic bodies are also woken, or they would go on resting under the old gravity.
void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  parts_->world.setGravity(ToBt(g));
  for (auto& b : bodies_)
    if (b->kind == BodyKind::Rigid && b->rb->UseGravity()) {
      b->Rigid()->setGravity(ToBt(g));
      if (!b->rb->IsKinematic()) b->Rigid()->activate(true);
    }
}

// Sorts each axis by itself, so any two opposite corners will do.
void PhysicsWorld::SetWorldBounds(const Vec3& min, const Vec3& max) {
  boundsMin_ = glm::min(min, max);
  boundsMax_ = glm::max(min, max);
}

// Adding a joint twice keeps one entry but still marks it for rebuilding.
void PhysicsWorld::AddJoint(Joint* j) {
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
  j->world_ = this;
  j->MarkDirty();
}

void PhysicsWorld::RemoveJoint(Joint* j) {
  j->DestroyConstraint();
  j->world_ = nullptr;
  joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

void PhysicsWorld::AddWheel(WheelCollider* w) {
  if (std::find(wheels_.begin(), wheels_.end(), w) == wheels_.end()) wheels_.push_back(w);
  w->world_ = this;
}

void PhysicsWorld::RemoveWheel(WheelCollider* w) {
  w->world_ = nullptr;
  wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), w), wheels_.end());
}

// Refreshing a proxy recreates it in the broadphase, which drops its pairs and puts them through
// the filter again under the new matrix.
void PhysicsWorld::RefreshAllProxies() {
  matrixVersion_ = Physics::LayerMatrixVersion();
  for (auto& b : bodies_)
    if (b->inWorld) parts_->world.refreshBroadphaseProxy(b->object.get());
}

void PhysicsWorld::EnsureAabbs() {
  if (!aabbsStale_) return;
  parts_->world.updateAabbs();
  aabbsStale_ = false;
}

// Pushes transforms changed since the last push or write-back, so that queries between steps see
// them. Bodies whose stamp still matches are skipped.
void PhysicsWorld::SyncTransforms() {
  for (auto& bp : bodies_) {
    PhysicsBody* b = bp.get();
    if (b->go->transform().ChangeStamp() == b->stamp) continue;
    if (!IsFinite(b->go->transform().Position())) continue;  // the next step freezes it
    PushPose(b, true);
    if (btRigidBody* body = b->Rigid(); body && b->kind == BodyKind::Rigid) {
      body->activate(true);
      b->idleSteps = 0;
    }
  }
  EnsureAabbs();
}

// Brings Bullet up to date with the scene before it steps: layers first, then poses and
// velocities, then joints, then wheels. Joints and wheels come last so that they work from the
// poses just pushed.
void PhysicsWorld::PreStep(float dt) {
  if (Physics::LayerMatrixVersion() != matrixVersion_) RefreshAllProxies();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    PhysicsBody* b = bodies_[i].get();
    bool layerChanged = false;
    for (Collider* c : b->colliders)
      if (c->gameObject()->Layer() != c->layer_) {
        c->layer_ = c->gameObject()->Layer();
        layerChanged = true;
      }
    // The filter result is stored as the existence of a pair, so a changed layer takes effect only
    // once the proxy is refreshed.
    if (layerChanged && b->inWorld) parts_->world.refreshBroadphaseProxy(b->object.get());

    Transform& t = b->go->transform();
    bool moved = t.ChangeStamp() != b->stamp;
    if (b->kind != BodyKind::Rigid) {
      if (!moved) continue;
      if (b->kind == BodyKind::Static && !b->moved) {
        // A static collider that moves becomes a kinematic obstacle, so it wakes what it touches.
        b->moved = true;
        b->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        b->object->forceActivationState(DISABLE_DEACTIVATION);
      }
      // A non-finite position is not pushed: the body keeps its last pose in Bullet, and the stamp
      // still differs, so the next step checks again.
      if (IsFinite(t.Position())) PushPose(b, true);
      continue;
    }
    Rigidbody* rb = b->rb;
    btRigidBody* body = b->Rigid();
    if (moved) {
      if (!IsFinite(t.Position())) {
        FreezeBody(b, "non-finite position");
        continue;
      }
      PushPose(b, true);
      body->activate(true);
      b->idleSteps = 0;
    }
    if (body->isKinematicObject()) {
      if (rb->hasMovePos_ || rb->hasMoveRot_) {
        // Whichever half was not requested comes from the transform, so moving only the position
        // keeps the rotation.
        Vec3 p = rb->hasMovePos_ ? rb->movePos_ : t.Position();
        Quat q = rb->hasMoveRot_ ? rb->moveRot_ : t.Rotation();
        rb->hasMovePos_ = rb->hasMoveRot_ = false;
        t.SetPositionAndRotation(p, q);
        // Only the current pose moves: Bullet derives the kinematic velocity from the change.
        body->setWorldTransform(btTransform(ToBt(q), ToBt(p + q * b->offset)));
        body->activate(true);
        // Recording the stamp keeps the next step from taking this move for an outside change and
        // pushing it again.
        b->stamp = t.ChangeStamp();
        b->idleSteps = 0;
        // A body that stops moving stays awake for two idle steps and is put to sleep on the
        // third, when idleSteps reaches 3.
        NoteMotion(b);
      } else if (!moved && body->isActive() && ++b->idleSteps > 2) {
        // Parked: asleep, Bullet neither moves its box nor pairs it with other sleepers.
        body->setActivationState(ISLAND_SLEEPING);
      }
      b->preVelocity = Vec3(0);
      continue;
    }
    if (!body->isActive()) {
      b->preVelocity = Vec3(0);
      continue;
    }
    const btVector3& lv = body->getLinearVelocity();
    const btVector3& av = body->getAngularVelocity();
    // Force and torque are checked too, since a bad value there would spread to the velocity
    // during the step.
    if (!phys::IsFiniteBt(lv) || !phys::IsFiniteBt(av) || !phys::IsFiniteBt(body->getTotalForce()) ||
        !phys::IsFiniteBt(body->getTotalTorque())) {
      FreezeBody(b, "non-finite velocity or force");
      continue;
    }
    float maxW = rb->MaxAngularVelocity();
    // Shortens the spin but keeps its axis: with a limit of 7 and a spin of 14, the factor is 0.5.
    if (av.length2() > maxW * maxW) body->setAngularVelocity(av * (maxW / av.length()));
    // Taken before the solver runs, so it still holds the approach speed after the step has
    // resolved the impact.
    b->preVelocity = ToVec(lv);
  }
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint* j = joints_[i];
    // A joint that cannot be built yet stays dirty, so its PreStep is skipped and the build is
    // tried again next step.
    if (j->dirty_) j->Rebuild(dt);
    if (!j->dirty_) j->PreStep(dt);
  }
  ApplyWheels(dt);
}

// Copies the poses Bullet computed to the transforms of awake dynamic bodies. Kinematic bodies are
// left out because their transform drives Bullet, not the other way round.
void PhysicsWorld::WriteBack() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    PhysicsBody* b = bodies_[i].get();
    if (b->kind != BodyKind::Rigid) continue;
    btRigidBody* body = b->Rigid();
    const bool active = body->isActive();
    if (active != b->wasActive) {
      b->wasActive = active;
      if (active) BumpVersion(b);  // woke: its trigger pairs look again
    }
    if (!active || body->isKinematicObject()) continue;
    const btTransform& tr = body->getWorldTransform();
    Vec3 pos = ToVec(tr.getOrigin());
    if (!IsFinite(pos) || !phys::IsFiniteBt(body->getLinearVelocity()) || !phys::IsFiniteBt(body->getAngularVelocity())) {
      FreezeBody(b, "non-finite position or velocity");
      continue;
    }
    Quat rot = ToQuat(tr.getRotation());
    Transform& t = b->go->transform();
    // Bullet places the body origin, which lies at offset from the object. With no rotation, an
    // offset of (0, 1, 0) and a body at height 3 put the object at height 2.
    t.SetPositionAndRotation(pos - rot * b->offset, rot);
    // Without this the next PreStep would read the write-back as a move by game code and wake the
    // body every step.
    b->stamp = t.ChangeStamp();
    NoteMotion(b);
    // A body exactly on a bound is still inside. The transform is already written, so a frozen
    // body stays where it left.
    if (pos.x < boundsMin_.x || pos.y < boundsMin_.y || pos.z < boundsMin_.z || pos.x > boundsMax_.x ||
        pos.y > boundsMax_.y || pos.z > boundsMax_.z)
      FreezeBody(b, "left the world bounds");
  }
}

// Takes three passes because ApplyForces needs the final count of grounded wheels per body. With
// four wheels and three on the ground, all four calls get 3, whatever their order.
void PhysicsWorld::ApplyWheels(float dt) {
  if (wheels_.empty()) return;
  for (WheelCollider* w : wheels_)
    if (Rigidbody* rb = w->AttachedRigidbody(); rb && rb->body_) rb->body_->groundedWheels = 0;
  for (WheelCollider* w : wheels_) {
    w->CastSuspension(*this);
    if (Rigidbody* rb = w->AttachedRigidbody(); rb && rb->body_ && w->grounded_) ++rb->body_->groundedWheels;
  }
  for (WheelCollider* w : wheels_) {
    Rigidbody* rb = w->AttachedRigidbody();
    if (rb && rb->body_) w->ApplyForces(*this, dt, rb->body_->groundedWheels);
  }
}

// Runs one whole step in a fixed order: input from the scene, simulation, write-back, contact
// collection, then callbacks. Events come last, so callbacks see transforms already updated. A
// zero or negative dt changes nothing, not even the step count.
void PhysicsWorld::OnFixedStep(float dt) {
  if (dt <= 0) return;
  ++stepCount_;
  triggerHits_.clear();
  PreStep(dt);
  // With zero substeps Bullet advances by exactly dt in one go, with no time carried over and no
  // interpolated poses.
  parts_->world.stepSimulation(dt, 0, dt);
  // Bullet updates the boxes before it moves the bodies, so they now lag behind the poses;
  // EnsureAabbs catches up when it is next called.
  aabbsStale_ = true;
  WriteBack();
  CollectContacts();
  DispatchEvents();
}

}  // namespace eng
