/*
 * Takes a shell from launch to impact. Owners are excluded through RegisterOwner, Start pushes the
 * shell once and sets its lifetime, and a contact first schedules removal according to the flags
 * and then looks for something to damage. Reaching a target or a bomb spends the shell and removes
 * it at once, whichever flag was set.
 */
#include "player/projectiles/CustomBullet.h"

#include "core/pool/Cache.h"
#include "core/util/RoundToInt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "player/bombs/Bomb.h"
#include "player/projectiles/ProjectileLauncher.h"

void CustomBullet::RegisterOwner(const std::vector<eng::Collider*>& owners) {
  auto* own = GetComponent<eng::Collider>();
  for (eng::Collider* c : owners) {
    if (!c) continue;
    // The handle is kept even if the shell has no collider of its own, so OnCollisionEnter can
    // still turn owners away by comparison.
    owners_.emplace_back(c);
    if (own) GetScene()->System<eng::PhysicsWorld>().IgnoreCollision(own, c);
  }
}

void CustomBullet::Start() {
  if (auto* rb = GetComponent<eng::Rigidbody>(); rb && force != 0) rb->AddForce(transform().Forward() * force);
  GetScene()->Destroy(gameObject(), destroyAfter);
}

void CustomBullet::OnCollisionEnter(const eng::Collision& collision) {
  if (hit_ || !collision.collider) return;
  eng::GameObject* other = collision.collider->gameObject();
  // Returning here leaves hit_ unset, so the shell stays live for its next contact.
  if (other->CompareTag("Player") || other->GetComponent<ProjectileLauncher>()) return;
  for (const auto& o : owners_)
    if (o.Get() == collision.collider) return;
  eng::Scene* scene = GetScene();

  if (!destroyOnImpact) {
    scene->Destroy(gameObject(), eng::Random::Range(minDestroyTime, maxDestroyTime));
  } else if (useParticle) {
    if (eng::GameObject* fx = moveVFX.Get()) fx->SetActive(false);
    if (auto* rb = GetComponent<eng::Rigidbody>()) rb->SetKinematic(true);
    if (auto* c = GetComponent<eng::Collider>()) c->SetTrigger(true);
    scene->Destroy(gameObject(), destroyDelay);
    if (eng::GameObject* fx = explodedVFX.Get()) fx->SetActive(true);
  } else {
    scene->Destroy(gameObject());
  }

  const int dmg = RoundToInt(damage);
  if (ITargetable* target = Cache::GetTargetableComponent(collision.collider)) {
    // Set before the damage call, so further contacts return at the top.
    hit_ = true;
    target->TakeDamage(dmg);
    scene->Destroy(gameObject());
  } else if (Bomb* bomb = Cache::InParents<Bomb>(collision.collider)) {
    hit_ = true;
    if (!bomb->IsDead()) {
      // A bomb with 50 health struck for the default 60 drops to -10, is clamped to 0, marked dead
      // and set off.
      bomb->currentHp -= dmg;
      if (bomb->currentHp < 1) {
        bomb->currentHp = 0;
        bomb->isDead = true;
        bomb->OnExplosion();
      }
    }
    scene->Destroy(gameObject());
  }
}
