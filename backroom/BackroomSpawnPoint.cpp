/*
 * Produces nextbots at one place in the map and replaces them when they die. The start event leads
 * to an immediate spawn, and a reported death leads to a delayed one; both go through StartSpawn,
 * which keeps a count of waiting spawns. Each new nextbot is told its point and then handed to the
 * manager.
 */
#include "backroom/BackroomSpawnPoint.h"

#include "backroom/BackroomCharacter.h"
#include "backroom/BackroomManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

void BackroomSpawnPoint::Awake() {
  if (EventDispatcher* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr)
    start_ = hub->Subscribe<EventID::BackroomGameStart>(this, 0, [this] { StartSpawn(0); });
}

BackroomCharacter* BackroomSpawnPoint::Current() const { return current_.Get(); }

void BackroomSpawnPoint::UnregisterCharacter() { StartSpawn(respawnTime); }

void BackroomSpawnPoint::StartSpawn(float delay) {
  ++pending_;
  // Without a delay the nextbot appears inside this very call, and the count ends where it began.
  // A respawnTime of 0 takes this path too.
  if (delay <= 0) {
    --pending_;
    Spawn();
    return;
  }
  Invoke(
      [this] {
        // After CancelSpawns has set the count to zero, a callback that still arrives must not
        // spawn into a cleared round or push the count below zero.
        if (pending_ <= 0) return;
        --pending_;
        Spawn();
      },
      delay);
}

void BackroomSpawnPoint::CancelSpawns() {
  CancelInvoke();
  pending_ = 0;
}

void BackroomSpawnPoint::Spawn() {
  if (spawnableEnemies.empty()) {
    eng::Log::Error(gameObject()->Name() + ": no nextbot to spawn");
    return;
  }
  const eng::Template* tpl = spawnableEnemies[size_t(eng::Random::Range(0, int(spawnableEnemies.size())))];
  if (!tpl) return;
  eng::GameObject* go = GetScene()->Instantiate(*tpl, transform().Position(), transform().Rotation());
  auto* c = go ? go->GetComponent<BackroomCharacter>() : nullptr;
  if (!c) {
    eng::Log::Error(gameObject()->Name() + ": " + tpl->name + " is not a backroom nextbot");
    // The object is already in the scene at this point, so it is removed again rather than left
    // standing without a character.
    if (go) GetScene()->Destroy(go);
    return;
  }
  c->RegisterSpawnPoint(this);
  current_ = c;
  if (BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr) m->AddCharacter(c);
}
