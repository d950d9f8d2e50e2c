/*
 * Flies an explosive projectile and ends it by impact, by a timed self-explosion or by the despawn
 * timer. The push comes from Start or from the first physics step, depending on useConstantForce,
 * and FixedUpdate keeps the nose along the velocity. An impact hides the body and applies push and
 * damage around it, while the timed explosion only shows effects. hasCollided links these paths:
 * once set, it stops the steering, further impacts and a self-explosion still waiting.
 */
#include "player/projectiles/ProjectileScript.h"

#include "core/pool/Cache.h"
#include "core/util/RoundToInt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "player/projectiles/BlastTargets.h"
#include "player/projectiles/ImpactEffects.h"

void ProjectileScript::RegisterOwner(const std::vector<eng::Collider*>& owners) {
  auto* own = GetComponent<eng::Collider>();
  for (eng::Collider* c : owners) {
    if (!c) continue;
    owners_.emplace_back(c);
    if (own) GetScene()->System<eng::PhysicsWorld>().IgnoreCollision(own, c);
  }
}

bool ProjectileScript::IsOwner(const eng::Collider* c) const {
  for (const auto& o : owners_)
    if (o.Get() == c) return true;
  return false;
}

void ProjectileScript::Start() {
  if (!useConstantForce && force != 0)
    if (auto* rb = GetComponent<eng::Rigidbody>()) rb->AddForce(transform().Forward() * force);
  GetScene()->Destroy(gameObject(), despawnTime);
}

void ProjectileScript::FixedUpdate() {
  auto* rb = GetComponent<eng::Rigidbody>();
  if (!rb || hasCollided) return;
  eng::Vec3 v = rb->Velocity();
  // A velocity this close to zero has no usable direction, so the last rotation is kept.
  if (glm::dot(v, v) >= 1e-10f) transform().SetRotation(eng::LookRotation(glm::normalize(v)));
  // firstStep_ limits this to a single push, and the same step starts the self-explosion timer.
  if (useConstantForce && firstStep_) {
    rb->AddForce(transform().Forward() * constantForceSpeed);
    StartCoroutine(IESelfExplode());
    hasStartedExplode = true;
  }
  firstStep_ = false;
}

void ProjectileScript::Hide() {
  // Only the looks are switched off; the object itself stays until its delayed removal.
  for (eng::MeshRenderer* r : gameObject()->GetComponentsInChildren<eng::MeshRenderer>()) r->SetEnabled(false);
  if (auto* rb = GetComponent<eng::Rigidbody>()) {
    rb->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousSpeculative);
    rb->SetKinematic(true);
  }
  // As a trigger, the hidden body no longer blocks others.
  if (auto* c = GetComponent<eng::Collider>()) c->SetTrigger(true);
}

eng::Routine ProjectileScript::IESelfExplode() {
  co_await eng::WaitSeconds{explodeAfter};
  // An impact during the wait has already shown its own blast and scheduled the removal.
  if (!hasCollided) {
    // Self-destruction shows the effect only: no damage, no push.
    if (explosionTemplate) {
      eng::Log::Info("instantiate explosion 1");
      GetScene()->Instantiate(*explosionTemplate, transform().Position(), transform().Rotation());
    }
    ImpactEffects::PlayExplosion(*GetScene(), transform().Position());
    Hide();
    co_await eng::WaitSeconds{destroyDelay};
    GetScene()->Destroy(gameObject());
  }
}

void ProjectileScript::OnCollisionEnter(const eng::Collision& collision) {
  if (hasCollided || !collision.collider) return;
  eng::GameObject* other = collision.collider->gameObject();
  // Returning before hasCollided is set lets the projectile fly on and explode at a later contact.
  if (other->CompareTag("Player") || IsOwner(collision.collider)) return;
  hasCollided = true;
  eng::Scene* scene = GetScene();
  Hide();
  scene->Destroy(gameObject(), destroyDelay);

  // Push and damage spread from the projectile's position, while the effects go to the contact
  // point when there is one.
  const eng::Vec3 centre = transform().Position();
  if (collision.ContactCount() > 0) {
    const eng::ContactPoint& cp = collision.GetContact(0);
    if (explosionTemplate) {
      eng::Log::Info("instantiate explosion 2");
      scene->Instantiate(*explosionTemplate, cp.point, eng::LookRotation(cp.normal));
    }
    ImpactEffects::PlayExplosion(*scene, cp.point);
  } else {
    ImpactEffects::PlayExplosion(*scene, centre);
  }
  eng::Log::Info("Exploded hit " + other->Name() + " and exploded");

  auto& world = scene->System<eng::PhysicsWorld>();
  const int dmg = RoundToInt(damage);
  BlastTargets damaged;
  for (eng::Collider* c : world.OverlapSphere(centre, radius)) {
    // Only the projectile itself is left out; the player and owner checks above apply to the
    // direct contact, not to the blast.
    if (c->gameObject() == gameObject()) continue;
    damaged.Wake(c);
    if (eng::Rigidbody* rb = c->AttachedRigidbody()) rb->AddExplosionForce(power * 50.f, centre, radius, 3.f);
    eng::Log::Info(c->gameObject()->Name() + " hit by exploded projectile!");
    // Several colliders can lead to the same parent target, so damaged lets it take the damage
    // once.
    if (ITargetable* target = Cache::GetTargetableComponentInParent(c); damaged.First(target))
      target->TakeDamage(dmg);
  }
  // A zero mask skips this second pass, which pushes bodies on the given layers without damaging
  // them.
  if (fakeModelLayer != 0) {
    for (eng::Collider* c : world.OverlapSphere(centre, radius, fakeModelLayer)) {
      eng::Rigidbody* rb = c->AttachedRigidbody();
      if (!rb) continue;
      // Falls from 1 at the centre to 0 at the radius: a quarter of the way out gives 0.75, so a
      // force of 18.75 times power. A collider can overlap the sphere while its origin lies
      // outside, and the clamp then gives 0 instead of a negative force.
      float falloff = eng::Clamp01(1.f - glm::length(centre - c->transform().Position()) / radius);
      rb->AddExplosionForce(power * falloff * 25.f, centre, radius, 3.f);
    }
  }
}
