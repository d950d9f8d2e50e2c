/*
 * Holds a rigidbody's settings and passes motion requests on to its Bullet body. Enabling
 * registers it with the scene's PhysicsWorld; disabling, destroying and the destructor take it out
 * again. Property setters store the value first and then tell the world through RigidbodyChanged,
 * while velocity, force and sleep calls act on the Bullet body directly. Without a body, getters
 * fall back on stored values or the transform, and forces are dropped. Most vector inputs pass
 * through CheckFinite, which freezes the body instead of letting NaN or infinity into the
 * simulation.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

using phys::ToBt;
using phys::ToQuat;
using phys::ToVec;

namespace {
bool Finite(float f) { return std::isfinite(f); }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Keeps the world from holding a pointer to a dead component if neither OnDisable nor OnDestroy
  // has taken it out.
  if (world_) world_->RemoveRigidbody(this);
}

void Rigidbody::OnEnable() {
  if (Scene* s = GetScene()) s->System<PhysicsWorld>().AddRigidbody(this);
}
void Rigidbody::OnDisable() {
  if (world_) world_->RemoveRigidbody(this);
}
void Rigidbody::OnDestroy() {
  if (world_) world_->RemoveRigidbody(this);
}

// A false result tells the caller to drop its request. With a live body the world does the
// freezing; otherwise the component turns itself kinematic with zero velocity, and frozen_ limits
// the warning to the first time.
bool Rigidbody::CheckFinite(const Vec3& v, const char* what) {
  if (IsFinite(v)) return true;
  std::string reason = std::string("non-finite ") + what;
  if (world_ && body_) {
    world_->FreezeBody(body_, reason.c_str());
  } else if (!frozen_) {
    frozen_ = true;
    isKinematic_ = true;
    velocity_ = angularVelocity_ = Vec3(0);
    Log::Warning(std::string("physics: body ") + (gameObject() ? gameObject()->Name() : "?") + " frozen: " + reason);
  }
  return false;
}

void Rigidbody::SetMass(float m) {
  if (!Finite(m)) return;
  // The floor also catches zero and negative values, since Bullet treats a mass of zero as an
  // immovable body.
  mass_ = m < 1e-7f ? 1e-7f : m;
  if (world_) world_->RigidbodyChanged(this);
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  if (world_) world_->RigidbodyChanged(this);
}

void Rigidbody::SetKinematic(bool on) {
  if (frozen_ && !on) return;  // a frozen body stays put
  isKinematic_ = on;
  if (world_) world_->RigidbodyChanged(this);
}

Vec3 Rigidbody::Velocity() const {
  // The simulation changes the live velocity, so velocity_ is only the last value set and serves
  // while there is no body.
  if (body_) return ToVec(body_->Rigid()->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (!CheckFinite(v, "velocity")) return;
  velocity_ = v;
  if (body_ && !body_->Rigid()->isKinematicObject()) {
    body_->Rigid()->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping body in Bullet, so it is activated as well.
    body_->Rigid()->activate(true);
  }
}

Vec3 Rigidbody::AngularVelocity() const {
  if (body_) return ToVec(body_->Rigid()->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!CheckFinite(w, "angular velocity")) return;
  angularVelocity_ = w;
  if (body_ && !body_->Rigid()->isKinematicObject()) {
    body_->Rigid()->setAngularVelocity(ToBt(w));
    body_->Rigid()->activate(true);
  }
}

void Rigidbody::SetDrag(float d) {
  if (!Finite(d)) return;
  drag_ = d < 0 ? 0 : d;
  if (world_) world_->RigidbodyChanged(this);
}

void Rigidbody::SetAngularDrag(float d) {
  if (!Finite(d)) return;
  angularDrag_ = d < 0 ? 0 : d;
  if (world_) world_->RigidbodyChanged(this);
}

Vec3 Rigidbody::CenterOfMass() const { return body_ ? body_->offset : com_; }

void Rigidbody::SetCenterOfMass(const Vec3& local) {
  if (!IsFinite(local)) return;
  comSet_ = true;
  com_ = local;
  if (world_) world_->RigidbodyChanged(this, true);
}

void Rigidbody::ResetCenterOfMass() {
  comSet_ = false;
  if (world_) world_->RigidbodyChanged(this, true);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  if (body_) return ToVec(body_->Rigid()->getCenterOfMassPosition());
  return transform().TransformPoint(com_);
}

void Rigidbody::SetConstraints(uint32_t flags) {
  constraints_ = flags;
  if (world_) world_->RigidbodyChanged(this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
  detection_ = m;
  if (world_) world_->RigidbodyChanged(this);
}

// relPos is the offset from the centre of mass in world axes; null applies the force at the
// centre, without spin. The finite check comes before the body check, so a bad force freezes even
// a component without a body.
void Rigidbody::ApplyForce(const Vec3& f, const Vec3* relPos, ForceMode mode) {
  if (!CheckFinite(f, "force")) return;
  if (!body_) return;
  btRigidBody* b = body_->Rigid();
  if (b->isKinematicObject()) return;
  Vec3 v = f;
  // Bullet divides by mass, so multiplying first cancels it: acceleration 2 on mass 4 becomes
  // force 8, which yields 2 again.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) v *= mass_;
  bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (relPos) {
    if (impulse)
      b->applyImpulse(ToBt(v), ToBt(*relPos));
    else
      b->applyForce(ToBt(v), ToBt(*relPos));
  } else {
    if (impulse)
      b->applyCentralImpulse(ToBt(v));
    else
      b->applyCentralForce(ToBt(v));
  }
  b->activate(true);
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) { ApplyForce(f, nullptr, mode); }

void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) { ApplyForce(Rotation() * f, nullptr, mode); }

void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
  if (!CheckFinite(p, "force position")) return;
  Vec3 rel = p - WorldCenterOfMass();
  ApplyForce(f, &rel, mode);
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
  if (!CheckFinite(t, "torque") || !body_) return;
  btRigidBody* b = body_->Rigid();
  if (b->isKinematicObject()) return;
  btVector3 v = ToBt(t);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // Mass-independent: scale by the world inertia tensor.
    btMatrix3x3 inv = b->getInvInertiaTensorWorld();
    // Inverting the inverse inertia gives the inertia tensor: 2 about an axis turns an angular
    // acceleration of 3 into torque 6. A zero determinant has no inverse, so the torque is then
    // used as given.
    if (inv.determinant() != 0) v = inv.inverse() * v;
  }
  if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
    b->applyTorqueImpulse(v);
  else
    b->applyTorque(v);
  b->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& t, ForceMode mode) { AddTorque(Rotation() * t, mode); }

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier, ForceMode mode) {
  if (!Finite(force) || !Finite(radius) || !Finite(upwardsModifier) || !IsFinite(centre)) return;
  Vec3 com = WorldCenterOfMass();
  float dist = glm::length(com - centre);
  if (radius > 0 && dist > radius) return;
  // Linear falloff: force 100 with radius 10 at distance 4 gives 60. A radius of zero or less
  // means full force at any distance.
  float falloff = radius > 0 ? 1 - dist / radius : 1;
  // Lowering the source tilts the push upwards; falloff still uses the real centre.
  Vec3 from = centre - Vec3(0, upwardsModifier, 0);
  Vec3 dir = com - from;
  float len = glm::length(dir);
  // A source right at the centre of mass gives no direction, so the push goes up.
  dir = len > 1e-6f ? dir / len : kUp;
  AddForce(dir * (force * falloff), mode);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& p) const {
  if (!body_) return velocity_;
  btRigidBody* b = body_->Rigid();
  // Bullet wants the point relative to the centre of mass and adds the part due to spin; without a
  // body, only the stored linear velocity is returned.
  return ToVec(b->getVelocityInLocalPoint(ToBt(p) - b->getCenterOfMassPosition()));
}

void Rigidbody::Sleep() {
  if (body_ && !body_->Rigid()->isKinematicObject()) {
    // Velocities are cleared first so that the body does not resume its old motion when woken.
    body_->Rigid()->setLinearVelocity(btVector3(0, 0, 0));
    body_->Rigid()->setAngularVelocity(btVector3(0, 0, 0));
    body_->Rigid()->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (body_ && !body_->Rigid()->isKinematicObject()) body_->Rigid()->activate(true);
}

bool Rigidbody::IsSleeping() const {
  if (!body_) return false;
  const btRigidBody* b = body_->Rigid();
  return !b->isKinematicObject() && !b->isActive();
}

void Rigidbody::MovePosition(const Vec3& p) {
  if (!CheckFinite(p, "move target")) return;
  // A dynamic body is moved at once through its transform; for a kinematic one, or with no body,
  // the target is only stored and flagged. MoveRotation follows the same split.
  if (body_ && !body_->Rigid()->isKinematicObject()) {
    transform().SetPosition(p);
    return;
  }
  movePos_ = p;
  hasMovePos_ = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
  Quat n = glm::normalize(q);
  // Unlike MovePosition, a bad rotation is ignored without freezing the body.
  if (!std::isfinite(n.w) || !std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return;
  if (body_ && !body_->Rigid()->isKinematicObject()) {
    transform().SetRotation(n);
    return;
  }
  moveRot_ = n;
  hasMoveRot_ = true;
}

Vec3 Rigidbody::Position() const {
  if (!body_) return transform().Position();
  const btTransform& t = body_->Rigid()->getWorldTransform();
  // Bullet's origin is the centre of mass, so the rotated offset is taken off to get the object's
  // position. Origin (0, 3, 0) and offset (0, 1, 0), turned 90 degrees about z, give (1, 3, 0).
  return ToVec(t.getOrigin()) - ToQuat(t.getRotation()) * body_->offset;
}

Quat Rigidbody::Rotation() const {
  if (!body_) return transform().Rotation();
  return ToQuat(body_->Rigid()->getWorldTransform().getRotation());
}

}  // namespace eng
