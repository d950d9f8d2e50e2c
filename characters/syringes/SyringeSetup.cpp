/*
 * Registers one build step for each of five spawn categories that puts a dart handler on the root.
 */
#include "characters/syringes/SyringeSetup.h"

#include "characters/syringes/SyringeHandler.h"
#include "engine/core/GameObject.h"
#include "core/data/SpawnBuildSteps.h"

void RegisterSyringeBehaviours() {
  for (SpawnItemCategory c : {SpawnItemCategory::Enemies, SpawnItemCategory::Allies, SpawnItemCategory::Nextbots,
                              SpawnItemCategory::Zombies, SpawnItemCategory::Animals})
    RegisterSpawnBehaviourStep(c, [](eng::GameObject& root, SpawnItemCategory, SpawnItemType, const SpawnItemStat&) {
      // A root that already has a handler keeps it, along with its limits and step count.
      if (!root.GetComponent<SyringeHandler>()) root.AddComponent<SyringeHandler>();
    });
}
