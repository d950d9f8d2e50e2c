/*
 * Turns an attack into a shot from the current fire point, either a launched projectile or an
 * instant ray. Both aim at the same point of the target and both leave the shooter's own colliders
 * out, using the list gathered in Awake. After either kind of shot the next fire point is selected
 * and the optional effect plays.
 */
#include "characters/RangedAttackHandler.h"

#include "player/projectiles/ProjectileTemplates.h"

#include "core/pool/Cache.h"
#include "core/types/ITargetable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
// Where a shot aims: the middle of the target's body collider, else its placement.
eng::Vec3 AimPoint(ITargetable* target) {
  // Looks at colliders on the target's own object and skips triggers, so a range volume does not
  // shift the aim. A body spanning heights 0 to 2 is aimed at height 1.
  eng::GameObject* go = target->Tf().gameObject();
  for (eng::Collider* c : go->GetComponents<eng::Collider>()) {
    eng::Vec3 lo, hi;
    if (!c->IsTrigger() && c->GetBounds(lo, hi)) return (lo + hi) * 0.5f;
  }
  return target->Tf().Position();
}
}  // namespace

void RangedAttackHandler::Awake() {
  ownerColliders.clear();
  // The search starts one level up, so a handler on a child object also finds the colliders of its
  // parent and siblings, inactive ones included.
  eng::Transform* owner = transform().Parent() ? transform().Parent() : &transform();
  for (eng::Collider* c : owner->gameObject()->GetComponentsInChildren<eng::Collider>(true)) ownerColliders.push_back(c);
}

bool RangedAttackHandler::IsOwnCollider(const eng::Collider* c) const {
  for (const auto& h : ownerColliders)
    if (h.Get() == c) return true;
  return false;
}

void RangedAttackHandler::Attack(ITargetable* target, int damage) {
  if (firePoints.empty()) {
    eng::Log::Error("No fire points assigned!");
    return;
  }
  if (!target) return;
  // The index and the list are both public, so an index that no longer fits restarts at the first
  // point.
  if (currentFirePointIndex < 0 || currentFirePointIndex >= int(firePoints.size())) currentFirePointIndex = 0;
  eng::GameObject* point = firePoints[size_t(currentFirePointIndex)].Get();
  // A fire point whose object is gone is replaced by the handler's own position.
  eng::Vec3 from = point ? point->transform().Position() : transform().Position();
  eng::Log::Info("shoot: " + target->Tf().gameObject()->Name());
  if (bulletTemplate) {
    // A real bullet with this attack's damage that never hits its own shooter.
    std::vector<eng::Collider*> owners;
    for (auto& c : ownerColliders)
      if (eng::Collider* col = c.Get()) owners.push_back(col);
    eng::Vec3 aim = AimPoint(target) - from;
    // A target right at the muzzle gives no direction to look along, so the handler's own rotation
    // is used.
    eng::Quat rot = glm::length(aim) > 1e-4f ? eng::LookRotation(glm::normalize(aim)) : transform().Rotation();
    ProjectileTemplates::FireProjectile(*GetScene(), *bulletTemplate, from, rot, 0.f, float(damage), owners);
  } else {
    FireRay(from, target, damage);
  }
  // With three points, index 2 moves on to (2 + 1) % 3 = 0.
  currentFirePointIndex = (currentFirePointIndex + 1) % int(firePoints.size());
  if (eng::ParticleSystem* fx = vfx.Get()) fx->Play();
}

void RangedAttackHandler::FireRay(const eng::Vec3& from, ITargetable* target, int damage) {
  eng::Vec3 to = AimPoint(target);
  eng::Vec3 d = to - from;
  float dist = glm::length(d);
  // Too close for a ray direction, and dividing by dist would fail, so the hit is dealt directly.
  if (dist < 1e-5f) {
    target->TakeDamage(damage);
    return;
  }
  d /= dist;
  auto& world = GetScene()->System<eng::PhysicsWorld>();
  // A target 10 units away with an extraReach of 2 gives a ray of 12 units. Triggers are ignored,
  // so range volumes do not stop the shot.
  for (const eng::RaycastHit& hit :
       world.RaycastAll(from, d, dist + extraReach, eng::PhysicsWorld::kDefaultLayers, eng::QueryTriggerInteraction::Ignore)) {
    if (IsOwnCollider(hit.collider)) continue;
    if (ITargetable* t = Cache::GetTargetableComponentInParent(hit.collider)) t->TakeDamage(damage);
    return;  // the first other solid thing takes the shot
  }
}
