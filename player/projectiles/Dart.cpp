/*
 * Ends a dart at its first accepted contact, logging the syringe it carried, or when the timer set
 * in Start runs out.
 */
#include "player/projectiles/Dart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/projectiles/ProjectileLauncher.h"

void Dart::RegisterOwner(const std::vector<eng::Collider*>& owners) {
  auto* own = GetComponent<eng::Collider>();
  if (!own) return;
  for (eng::Collider* c : owners)
    if (c) GetScene()->System<eng::PhysicsWorld>().IgnoreCollision(own, c);
}

void Dart::Start() { GetScene()->Destroy(gameObject(), destroyAfter); }

void Dart::OnCollisionEnter(const eng::Collision& collision) {
  if (hit_ || !collision.collider) return;
  eng::GameObject* other = collision.collider->gameObject();
  // These contacts return before hit_ is set, so the dart stays live and can still strike
  // something else.
  if (other->CompareTag("Player") || other->GetComponent<ProjectileLauncher>()) return;
  hit_ = true;
  eng::Log::Info(other->Name() + " hit by syringe " + eng::EnumName(syringeType));
  GetScene()->Destroy(gameObject());
}
