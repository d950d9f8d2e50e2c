#include "player/bombs/BombBehaviours.h"

#include "core/data/SpawnBuildSteps.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "player/bombs/Bomb.h"

void RegisterBombBehaviours() {
  RegisterSpawnBehaviourStep(SpawnItemCategory::Bombs, [](eng::GameObject& root, SpawnItemCategory category,
                                                           SpawnItemType type, const SpawnItemStat&) {
    // A fast bomb must not pass through the ground before its impact is seen.
    if (auto* rb = root.GetComponent<eng::Rigidbody>())
      rb->SetCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
    auto* bomb = root.AddComponent<Bomb>();
    bomb->category = category;
    bomb->SetType(type);
  });
}
