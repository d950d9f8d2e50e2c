// PhysicsWorld: ray, sweep and overlap queries through Bullet's broadphase.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldParts.h"

namespace eng {

using phys::BodyKind;
using phys::PhysicsBody;
using phys::ToBt;
using phys::ToVec;

namespace {

// Clamping maxDistance to this with std::min turns an infinite request into a finite end point,
// which the ray and sweep tests need.
constexpr float kQueryRange = 1e5f;  // "infinite" queries stop here

// Which colliders a query accepts.
struct QueryFilter {
  uint32_t mask = 0xFFFFFFFFu;
  bool triggers = true;
  const PhysicsBody* exclude = nullptr;  // and every trigger of the same rigidbody
  const PhysicsWorld* solidFor = nullptr;  // controller sweeps: only what the controller collides with
  // Takes effect only together with solidFor: the pair (self, candidate) is then put to
  // CollidersMayTouch.
  const Collider* self = nullptr;

  // Broadphase stage, run before any shape is tested. A body with one collider is decided
  // completely here; a compound passes, because the child that was hit is known only in
  // addSingleResult, which calls Accepts again.
  bool AcceptsBody(const btCollisionObject* obj) const {
    auto* b = static_cast<const PhysicsBody*>(obj->getUserPointer());
    if (!b || b->colliders.empty() || b == exclude) return false;
    // The exclude->rb test matters: without it two null pointers would compare equal, and
    // excluding a body that has no rigidbody would hide every other body without one.
    if (exclude && exclude->rb && b->rb == exclude->rb) return false;
    if (b->kind == BodyKind::Trigger && !triggers) return false;
    if (b->colliders.size() == 1) return Accepts(b->colliders[0]);
    return true;  // compound: decided per child
  }
  bool Accepts(const Collider* c) const {
    if (!c || !(Layers::Bit(c->gameObject()->Layer()) & mask)) return false;
    if (solidFor && self && !solidFor->CollidersMayTouch(self, c)) return false;
    return true;
  }
};

// Callers pass a collider that Accepts has let through, so c is never null here. A tri of -1 means
// no triangle is known.
RaycastHit MakeHit(Collider* c, const Vec3& point, const Vec3& normal, float distance, int tri) {
  RaycastHit h;
  h.collider = c;
  h.gameObject = c->gameObject();
  h.rigidbody = c->AttachedRigidbody();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.triangleIndex = tri;
  return h;
}

// Works in two modes. By default it keeps the nearest hit in best and shortens the ray as it goes;
// with all set it appends each accepted hit to out, which must then be non-null. from, to and
// length must describe the same segment that is given to rayTest.
struct RayCallback : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  bool all = false;
  Vec3 from{0}, to{0};
  float length = 0;
  std::vector<RaycastHit>* out = nullptr;
  RaycastHit best;
  bool found = false;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptsBody(static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* b = static_cast<const PhysicsBody*>(r.m_collisionObject->getUserPointer());
    int child = -1, tri = -1;
    if (r.m_localShapeInfo) {
      // Bullet reports a compound's child through the same struct as a mesh triangle, marked by
      // part -1. Part -1 with index 2 on a compound gives child 2 and tri -1; part 0 with index 57
      // on a mesh gives tri 57 and child -1.
      if (b->compound && r.m_localShapeInfo->m_shapePart == -1)
        child = r.m_localShapeInfo->m_triangleIndex;
      else
        tri = r.m_localShapeInfo->m_triangleIndex;
    }
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
    // Returning the fraction unchanged leaves the ray at its present length, so a rejected
    // collider does not hide those behind it.
    if (!filter.Accepts(c)) return m_closestHitFraction;
    // A local normal is only rotated by the basis; the object's position must not be added to a
    // direction.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    float f = r.m_hitFraction;
    // The fraction runs from 0 at from to 1 at to: with length 50, a hit at 0.2 lies a fifth of
    // the way along and gets distance 10.
    RaycastHit h = MakeHit(c, from + (to - from) * f, glm::normalize(ToVec(n)), f * length, tri);
    // The closest fraction is never lowered in this mode, so farther hits are still reported. They
    // arrive in no useful order, and one collider may be listed for several hits; RaycastAll sorts
    // them afterwards.
    if (all) {
      out->push_back(h);
      return m_closestHitFraction;
    }
    best = h;
    found = true;
    m_collisionObject = r.m_collisionObject;
    // Lowering the fraction makes Bullet drop anything farther away, so a later accepted hit is a
    // nearer one and may simply replace best.
    m_closestHitFraction = f;
    return f;
  }
};

// Nearest-hit counterpart of RayCallback for moving convex shapes. It has no collect-all mode, and
// its hits carry no triangle index.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  float length = 0;
  RaycastHit best;
  float fraction = 1;
  bool found = false;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptsBody(static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    auto* b = static_cast<const PhysicsBody*>(r.m_hitCollisionObject->getUserPointer());
    int child = -1;
    if (r.m_localShapeInfo && b->compound && r.m_localShapeInfo->m_shapePart == -1)
      child = r.m_localShapeInfo->m_triangleIndex;
    Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, child);
    if (!filter.Accepts(c)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    float f = r.m_hitFraction;
    // Despite its name, m_hitPointLocal is in world space for convex sweeps, so it is not
    // transformed. The distance is how far the shape has travelled, not how far the point is from
    // the start.
    best = MakeHit(c, ToVec(r.m_hitPointLocal), glm::normalize(ToVec(n)), f * length, -1);
    fraction = f;
    found = true;
    m_closestHitFraction = f;
    return f;
  }
};

// The collider behind a contact-test wrapper: the wrapper's shape, or a parent's for triangles.
Collider* WrapperCollider(const btCollisionObjectWrapper* w) {
  // For a mesh the innermost wrapper holds a temporary triangle shape without a user pointer, so
  // the walk goes outwards until a shape has one. Any non-null pointer is read as a Collider, so
  // shapes in this world must not store anything else there.
  for (; w; w = w->m_parent)
    if (auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer())) return c;
  return nullptr;
}

// Receives one call per contact point. With pushes set it records a direction and depth for each
// point; otherwise it gathers distinct colliders in out, so one of the two must be set. probe must
// be the object given to contactTest.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* probe = nullptr;
  std::vector<Collider*>* out = nullptr;
  std::vector<std::pair<Vec3, float>>* pushes = nullptr;  // controller depenetration

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptsBody(static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet may hand over the two objects in either order, so the probe's side is worked out for
    // each point.
    bool probeIs0 = w0->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = probeIs0 ? w1 : w0;
    Collider* c = WrapperCollider(other);
    if (!c) c = PhysicsWorld::ColliderOf(other->getCollisionObject(), -1);
    if (!filter.Accepts(c)) return 0;
    if (pushes) {
      // Normal on B points from B to A: towards the probe when the probe is A.
      Vec3 n = ToVec(cp.m_normalWorldOnB) * (probeIs0 ? 1.f : -1.f);
      // Distance is negative while shapes overlap, so -0.03 becomes a depth of 0.03. If the probe
      // is B and the normal is (0, -1, 0), the stored direction is (0, 1, 0), which moves the
      // probe out.
      pushes->emplace_back(n, -cp.getDistance());
      return 0;
    }
    // A collider touching at four points is reported four times; the search keeps it once, in the
    // order first found.
    if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
    return 0;
  }
};

bool HitTriggers(QueryTriggerInteraction q, bool global) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

}  // namespace

// The direction may have any length above the tiny minimum, since it is normalised. hit may be
// null and is left untouched on a miss.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction qti) {
  float len = std::min(maxDistance, kQueryRange);
  // Written as !(len > 0) so that NaN is refused too: std::min passes a NaN maxDistance through,
  // and every comparison with it is false. The length check keeps normalize from dividing by zero.
  if (!(len > 0) || !IsFinite(origin) || !IsFinite(direction) || glm::length(direction) < 1e-9f) return false;
  // Must come before the test, because Bullet picks its candidates by their broadphase boxes.
  EnsureAabbs();
  RayCallback cb;
  cb.filter.mask = layerMask;
  cb.filter.triggers = HitTriggers(qti, queriesHitTriggers_);
  cb.from = origin;
  cb.to = origin + glm::normalize(direction) * len;
  cb.length = len;
  parts_->world.rayTest(ToBt(cb.from), ToBt(cb.to), cb);
  if (cb.found && hit) *hit = cb.best;
  return cb.found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction qti) {
  std::vector<RaycastHit> out;
  float len = std::min(maxDistance, kQueryRange);
  if (!(len > 0) || !IsFinite(origin) || !IsFinite(direction) || glm::length(direction) < 1e-9f) return out;
  EnsureAabbs();
  RayCallback cb;
  cb.filter.mask = layerMask;
  cb.filter.triggers = HitTriggers(qti, queriesHitTriggers_);
  cb.all = true;
  cb.out = &out;
  cb.from = origin;
  cb.to = origin + glm::normalize(direction) * len;
  cb.length = len;
  parts_->world.rayTest(ToBt(cb.from), ToBt(cb.to), cb);
  // Sorts nearest first; being stable, it keeps hits at equal distance in the order Bullet
  // reported them.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

// The reported distance is the travel of the sphere's centre: radius 0.5 cast straight at a wall 3
// away gives about 2.5, while the hit point lies on the wall.
bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction qti) {
  float len = std::min(maxDistance, kQueryRange);
  if (!(len > 0) || !(radius > 0) || !IsFinite(origin) || !IsFinite(direction) || glm::length(direction) < 1e-9f)
    return false;
  EnsureAabbs();
  btSphereShape sphere(radius);
  SweepCallback cb;
  cb.filter.mask = layerMask;
  cb.filter.triggers = HitTriggers(qti, queriesHitTriggers_);
  cb.length = len;
  Vec3 to = origin + glm::normalize(direction) * len;
  btTransform a(btQuaternion::getIdentity(), ToBt(origin)), b(btQuaternion::getIdentity(), ToBt(to));
  parts_->world.convexSweepTest(&sphere, a, b, cb);
  if (cb.found && hit) *hit = cb.best;
  return cb.found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction qti) {
  std::vector<Collider*> out;
  if (!(radius > 0) || !IsFinite(centre)) return out;
  EnsureAabbs();
  btSphereShape sphere(radius);
  // The probe lives on the stack and is never added to the world, so it cannot find itself or be
  // found by other queries.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCallback cb;
  cb.filter.mask = layerMask;
  cb.filter.triggers = HitTriggers(qti, queriesHitTriggers_);
  cb.probe = &probe;
  cb.out = &out;
  parts_->world.contactTest(&probe, cb);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation,
                                                uint32_t layerMask, QueryTriggerInteraction qti) {
  std::vector<Collider*> out;
  if (!IsFinite(centre) || !IsFinite(halfExtents)) return out;
  EnsureAabbs();
  // Negative extents are mirrored and flat ones thickened: (0, -2, 1) becomes (0.0001, 2, 1), so
  // the box always has some volume.
  Vec3 h = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
  btBoxShape box(ToBt(h));
  // The margin is taken out of the box's own size, so it must stay below the smallest half extent.
  // Half of that, capped at 0.01, gives 0.005 for a half extent of 0.01.
  box.setMargin(std::min(0.01f, std::min(h.x, std::min(h.y, h.z)) * 0.5f));
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(btTransform(ToBt(glm::normalize(rotation)), ToBt(centre)));
  OverlapCallback cb;
  cb.filter.mask = layerMask;
  cb.filter.triggers = HitTriggers(qti, queriesHitTriggers_);
  cb.probe = &probe;
  cb.out = &out;
  parts_->world.contactTest(&probe, cb);
  return out;
}

// Gathers the full overlap list and tests it for being empty, so a refused radius or centre gives
// false.
bool PhysicsWorld::CheckSphere(const Vec3& centre, float radius, uint32_t layerMask, QueryTriggerInteraction qti) {
  return !OverlapSphere(centre, radius, layerMask, qti).empty();
}

// Triggers are never hit. The direction must be non-zero and maxDistance finite and positive, as
// they are used without Raycast's checks. A null exclude, or one without a body, excludes nothing.
bool PhysicsWorld::RaycastExcluding(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                                    const Rigidbody* exclude, RaycastHit* hit) {
  EnsureAabbs();
  RayCallback cb;
  cb.filter.mask = layerMask;
  cb.filter.triggers = false;
  cb.filter.exclude = exclude ? exclude->body_ : nullptr;
  cb.from = origin;
  cb.to = origin + glm::normalize(direction) * maxDistance;
  cb.length = maxDistance;
  parts_->world.rayTest(ToBt(cb.from), ToBt(cb.to), cb);
  if (cb.found && hit) *hit = cb.best;
  return cb.found;
}

// The shape moves without rotating. On a hit, fraction is the share of the way from from to to
// that was covered; without one, both outputs keep their old values.
bool PhysicsWorld::SweepController(const CharacterController& cc, btCollisionShape& shape, const Vec3& from,
                                   const Vec3& to, RaycastHit* hit, float* fraction) {
  EnsureAabbs();
  SweepCallback cb;
  cb.filter.triggers = false;
  // Without this the sweep, which starts inside the controller's own body, would hit it at once.
  cb.filter.exclude = cc.body_;
  cb.filter.solidFor = this;
  cb.filter.self = &cc;
  cb.length = glm::length(to - from);
  btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
  // The cast is unchecked, so callers must pass a convex shape.
  parts_->world.convexSweepTest(static_cast<btConvexShape*>(&shape), a, b, cb);
  if (cb.found) {
    if (hit) *hit = cb.best;
    if (fraction) *fraction = cb.fraction;
  }
  return cb.found;
}

// Appends to out without clearing it, one entry per contact point, so a single collider can
// contribute several pushes.
void PhysicsWorld::ControllerPenetrations(const CharacterController& cc, btCollisionShape& shape, const Vec3& pos,
                                          std::vector<std::pair<Vec3, float>>& out) {
  EnsureAabbs();
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
  OverlapCallback cb;
  cb.filter.triggers = false;
  cb.filter.exclude = cc.body_;
  cb.filter.solidFor = this;
  cb.filter.self = &cc;
  cb.probe = &probe;
  cb.pushes = &out;
  parts_->world.contactTest(&probe, cb);
}

void PhysicsWorld::PlaceControllerBody(CharacterController& cc) {
  // A controller without a body has nothing to place, so the call then does nothing.
  if (cc.body_) PushPose(cc.body_, true);
}

}  // namespace eng
