#pragma once
// Where nextbots come out: on BackroomGameStart one nextbot, chosen uniformly from
// spawnableEnemies, appears at the point's position and heading; when it dies another
// random one replaces it respawnTime seconds later.
#include <vector>

#include "core/events/EventDispatcher.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class BackroomCharacter;

class BackroomSpawnPoint : public eng::Component {
 public:
  /// Nextbot templates to pick from (authored; never empty, the map load checks it).
  std::vector<const eng::Template*> spawnableEnemies;
  float respawnTime = 20;

  /// The nextbot of this point died: a new one comes after respawnTime.
  void UnregisterCharacter();
  /// Drops the spawns still waiting (the round was cleared).
  void CancelSpawns();
  /// True while a spawn waits.
  bool HasPendingSpawn() const { return pending_ > 0; }
  /// The nextbot it made last, or nullptr once that one is gone.
  BackroomCharacter* Current() const;

  void Awake() override;

 private:
  void StartSpawn(float delay);
  void Spawn();
  int pending_ = 0;
  eng::Handle<BackroomCharacter> current_;
  EventSubscription start_;
};
