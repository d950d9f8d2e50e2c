#include "player/projectiles/InjectBullet.h"

#include <memory>

#include "core/data/DataManager.h"
#include "core/types/ISyringeHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "player/projectiles/ProjectileLauncher.h"

void InjectBullet::SetSyringeType(SyringeType type) {
  syringeType_ = type;
  eng::MeshRenderer* r = liquid.Get();
  DataManager* dm = DataManager::Ins();
  if (!r || !dm) return;
  // The catalogue's syringe entries follow the syringe order from ScaleMax on.
  const auto entry = SpawnItemType(int(SpawnItemType::ScaleMax) + int(type));
  if (const SpawnItemStat* stat = dm->SpawnItemData().GetSpawnItemStat(entry))
    if (eng::Material* m = r->GetMaterial()) m->color = stat->Color;
}

void InjectBullet::RegisterOwner(const std::vector<eng::Collider*>& owners) {
  auto* own = GetComponent<eng::Collider>();
  if (!own) return;
  for (eng::Collider* c : owners)
    if (c) GetScene()->System<eng::PhysicsWorld>().IgnoreCollision(own, c);
}

// The player character's colliders are ignored from the dart's first physics step on, whoever
// fired it.
void InjectBullet::IgnorePlayer() {
  if (ignoredPlayer_) return;
  ignoredPlayer_ = true;
  eng::GameObject* player = GetScene()->FindWithTag("Player");
  if (player) RegisterOwner(player->GetComponentsInChildren<eng::Collider>());
}

void InjectBullet::Start() {
  IgnorePlayer();
  // The test launchers are passed through: no contact with them is ever resolved.
  if (auto* own = GetComponent<eng::Collider>())
    for (ProjectileLauncher* l : GetScene()->FindObjectsOfType<ProjectileLauncher>())
      for (eng::Collider* c : l->gameObject()->GetComponentsInChildren<eng::Collider>())
        GetScene()->System<eng::PhysicsWorld>().IgnoreCollision(own, c);
  GetScene()->Destroy(gameObject(), destroyAfter);
}

void InjectBullet::FixedUpdate() { IgnorePlayer(); }

void InjectBullet::OnCollisionEnter(const eng::Collision& collision) {
  if (collision.collider) Strike(*collision.collider);
}

void InjectBullet::OnTriggerEnter(eng::Collider& other) {
  // Only the body collider of a syringe target itself, not its range volumes.
  if (other.gameObject()->GetComponent<ISyringeHandler>()) Strike(other);
}

void InjectBullet::Strike(eng::Collider& otherCollider) {
  eng::GameObject* other = otherCollider.gameObject();
  if (other->CompareTag("Player")) return;
  if (other->GetComponentInParent<ProjectileLauncher>()) {
    // Passed through: no effect now, no contact from here on.
    if (auto* own = GetComponent<eng::Collider>())
      GetScene()->System<eng::PhysicsWorld>().IgnoreCollision(own, &otherCollider);
    return;
  }
  if (hit_ && destroyOnImpact) return;
  if (!hit_) {
    if (destroyOnImpact)
      GetScene()->Destroy(gameObject());
    else
      GetScene()->Destroy(gameObject(), eng::Random::Range(minDestroyTime, maxDestroyTime));
  }
  hit_ = true;
  eng::Log::Debug("projectiles", "dart hit " + other->Name());
  if (ISyringeHandler* handler = other->GetComponentInParent<ISyringeHandler>()) {
    eng::Log::Info(other->Name() + " hit by syringe " + eng::EnumName(syringeType_));
    ++injections_;
    handler->OnSyringeHit(syringeType_);
  }
}
