/*
 * Runs a grenade from throw to blast. Awake draws the throw force and must come before Start,
 * which applies it and starts the fuse coroutine. When the wait ends, Explode plays the effects,
 * then gathers the colliders in a sphere to push their bodies and damage their targets.
 */
#include "player/projectiles/GrenadeScript.h"

#include "core/pool/Cache.h"
#include "core/util/RoundToInt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "player/projectiles/BlastTargets.h"
#include "player/projectiles/ImpactEffects.h"

void GrenadeScript::Awake() {
  throwForce = eng::Random::Range(minimumForce, maximumForce);
  if (auto* rb = GetComponent<eng::Rigidbody>())
    rb->AddRelativeTorque(eng::Vec3(float(eng::Random::Range(500, 1500)), 0, 0));
}

void GrenadeScript::Start() {
  if (auto* rb = GetComponent<eng::Rigidbody>()) rb->AddForce(transform().Forward() * throwForce);
  StartCoroutine(IEFuse());
}

void GrenadeScript::OnCollisionEnter(const eng::Collision&) {
  if (!exploded_ && impactSound && *impactSound) ImpactEffects::PlaySoundAt(*GetScene(), impactSound, transform().Position(), 0.6f);
}

eng::Routine GrenadeScript::IEFuse() {
  co_await eng::WaitSeconds{grenadeTimer};
  Explode();
}

void GrenadeScript::Explode() {
  // Explode can also be called directly; this flag makes the fuse's later call do nothing.
  if (exploded_) return;
  exploded_ = true;
  eng::Scene* scene = GetScene();
  auto& world = scene->System<eng::PhysicsWorld>();
  const eng::Vec3 centre = transform().Position();
  ImpactEffects::PlayExplosion(*scene, centre);
  eng::RaycastHit ground;
  // The ground is sought up to 50 units below. If none is found, only the fireball above is shown.
  if (explosionTemplate && world.Raycast(centre, -eng::kUp, &ground, 50.f)) {
    // Turns the effect's forward onto the surface normal, so on level ground it points straight
    // up.
    eng::Quat onto = glm::rotation(eng::kForward, glm::normalize(ground.normal));
    scene->Instantiate(*explosionTemplate, ground.point, onto);
  }
  const int dmg = RoundToInt(damage);
  BlastTargets damaged;
  for (eng::Collider* c : world.OverlapSphere(centre, radius)) {
    eng::GameObject* other = c->gameObject();
    if (other == gameObject() || other->CompareTag("Player")) continue;
    // The default power of 350 gives a force of 1750 here.
    if (eng::Rigidbody* rb = c->AttachedRigidbody())
      rb->AddExplosionForce(power * 5.f, centre, radius, 3.f);
    // Each target takes the blast once, however many of its colliders are in range.
    if (ITargetable* target = Cache::GetTargetableComponent(c); damaged.First(target)) target->TakeDamage(dmg);
  }
  scene->Destroy(gameObject());
}
