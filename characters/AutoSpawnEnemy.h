#pragma once
// Keeps a map populated with random enemies and nextbots: up to maxEnemy of its spawns alive at
// once, one more after a random delay whenever there is room. Its first spawn starts the battle.
#include <vector>

#include "characters/TargetRef.h"
#include "core/data/SpawnItemCategory.h"
#include "core/data/SpawnItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

class AutoSpawnEnemy : public eng::Component {
 public:
  /// Possible spawn points.
  std::vector<eng::Handle<eng::GameObject>> spawnPos;
  /// How many of its spawns may be alive at once.
  int maxEnemy = 3;
  /// Seconds between spawns: minimum (x) and maximum (y).
  eng::Vec2 spawnTimeRange{3, 6};
  /// Its spawns still counted as alive.
  int currentEnemyCount = 0;
  std::vector<TargetRef> spawnEnemies;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Spawns one random enemy or nextbot now; returns its object (nullptr when nothing could be made).
  eng::GameObject* SpawnOne();
  /// The catalogue key picked for a category (the last key is never picked, nor the picture
  /// entries ImageUpload and CustomNextbot). Exposed for tests.
  static bool PickKey(SpawnItemCategory category, SpawnItemType& out);

 private:
  eng::Routine IESpawn();
  void OnCharacterDead(class ITargetable* target);
  void OnBackToMainMenu();
  void Unsubscribe();
  eng::RoutineHandle spawnRoutine;
  bool subscribed_ = false;
};
