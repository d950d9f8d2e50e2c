/*
 * Handles a bullet's exclusions, launch and contacts. RegisterOwner and Start tell the physics
 * world which colliders to pass by; OnCollisionEnter filters what still arrives, schedules
 * removal, shows the effect and then deals damage. Only a target or a bomb sets hit_, so a
 * lingering bullet can touch a wall first and still do damage.
 */
#include "player/projectiles/Projectile.h"

#include "core/pool/Cache.h"
#include "core/util/RoundToInt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "player/bombs/Bomb.h"
#include "player/character/Character.h"
#include "player/projectiles/ImpactEffects.h"

void Projectile::IgnoreWith(eng::Collider* other) {
  auto* own = GetComponent<eng::Collider>();
  if (own && other && own != other) GetScene()->System<eng::PhysicsWorld>().IgnoreCollision(own, other);
}

void Projectile::RegisterOwner(const std::vector<eng::Collider*>& owners) {
  for (eng::Collider* c : owners) {
    if (!c) continue;
    owners_.emplace_back(c);
    IgnoreWith(c);
  }
}

void Projectile::Start() {
  // The dot product is the squared speed, so the limit of 1e-6 means 0.001 units per second; a
  // bullet already moving faster keeps its velocity.
  if (launchSpeed > 0)
    if (auto* rb = GetComponent<eng::Rigidbody>(); rb && glm::dot(rb->Velocity(), rb->Velocity()) < 1e-6f)
      rb->SetVelocity(transform().Forward() * launchSpeed);
  if (Character* character = sparePlayer ? Character::GetPlayerCharacter() : nullptr) {
    // The body's controller sits on the body root, above the character's display.
    eng::GameObject* go = character->gameObject();
    // Walks up to the topmost parent, ignoring the collider found on each object along the way.
    for (eng::Transform* t = &go->transform(); t; t = t->Parent())
      if (auto* c = t->gameObject()->GetComponent<eng::Collider>()) IgnoreWith(c);
  }
  GetScene()->Destroy(gameObject(), destroyAfter);
}

void Projectile::OnCollisionEnter(const eng::Collision& collision) {
  if (hit_ || !collision.collider) return;
  eng::GameObject* other = collision.collider->gameObject();
  if (other->GetComponent<Projectile>()) return;  // bullets pass through each other
  for (const auto& o : owners_)
    if (o.Get() == collision.collider) return;

  eng::Scene* scene = GetScene();
  if (destroyOnImpact) scene->Destroy(gameObject());
  else scene->Destroy(gameObject(), eng::Random::Range(minDestroyTime, maxDestroyTime));
  eng::Log::Info(other->Name() + " hit by projectile!");

  if (useHitEffect && collision.ContactCount() > 0) {
    const eng::ContactPoint& cp = collision.GetContact(0);
    ImpactEffects::PlayHit(cp.point, cp.normal, other->Tag() == "Blood");
  }

  int dmg = RoundToInt(damage);
  // Parents are searched too, so striking a child collider reaches the target above it. A bomb is
  // looked for only when there is no target.
  if (ITargetable* target = Cache::GetTargetableComponentInParent(collision.collider)) {
    hit_ = true;
    target->TakeDamage(dmg);
    scene->Destroy(gameObject());
  } else if (Bomb* bomb = Cache::InParents<Bomb>(collision.collider)) {
    hit_ = true;
    bomb->TakeDamage(dmg);
    scene->Destroy(gameObject());
  }
}
