/*
 * Keeps the owning prop's InRangeEnemies in step with its trigger volume. Enter and exit both turn
 * the collider into its owner's object through EnemyOf, so the entry added by one is the entry the
 * other removes.
 */
#include "prophunt/PropEnterTrigger.h"

#include <algorithm>

#include "core/pool/Cache.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "prophunt/AIHunt.h"
#include "prophunt/AIProp.h"
#include "prophunt/PropPlayer.h"

void PropEnterTrigger::Awake() {
  // An owner set beforehand is kept; otherwise the search needs this object to sit under the prop.
  if (!owner) owner = gameObject()->GetComponentInParent<AIProp>();
}

eng::GameObject* PropEnterTrigger::EnemyOf(eng::Collider& other) {
  if (AIHunt* h = Cache::GetAIHuntComponent<AIHunt>(&other)) return h->gameObject();
  if (PropPlayer* p = Cache::InParents<PropPlayer>(&other)) return p->gameObject();
  return nullptr;
}

void PropEnterTrigger::OnTriggerEnter(eng::Collider& other) {
  AIProp* prop = owner.Get();
  eng::GameObject* enemy = EnemyOf(other);
  if (!prop || !enemy) return;
  auto& list = prop->InRangeEnemies;
  if (std::none_of(list.begin(), list.end(), [enemy](const auto& h) { return h.Get() == enemy; }))
    list.emplace_back(enemy);
}

void PropEnterTrigger::OnTriggerExit(eng::Collider& other) {
  AIProp* prop = owner.Get();
  eng::GameObject* enemy = EnemyOf(other);
  if (!prop || !enemy) return;
  auto& list = prop->InRangeEnemies;
  // Handles whose object no longer exists are swept out along with the enemy that leaves.
  list.erase(std::remove_if(list.begin(), list.end(), [enemy](const auto& h) { return !h.Get() || h.Get() == enemy; }),
             list.end());
}
