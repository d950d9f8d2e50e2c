/*
 * Runs what changes on the backroom map during a round: the foot wall with its navigation, and the
 * keys. The wall follows the round's start and chase events, and SetWall switches its colliders
 * and the extra navigation data together. SpawnKey records both the position it uses and the key
 * it makes; RemoveKey drops just the key, so the position stays used until ClearKey empties both
 * lists. Current gives outside callers, such as the compass, the controller to ask.
 */
#include "backroom/BackroomMapController.h"

#include <algorithm>

#include "backroom/BackroomSpawnPoint.h"
#include "core/level/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"

BackroomMapController* BackroomMapController::Current() {
  LevelManager* levels = LevelManager::Exists() ? LevelManager::Ins() : nullptr;
  LevelLoader* loader = levels ? levels->Loader() : nullptr;
  Map* map = loader ? loader->CurrentMap() : nullptr;
  // A loaded map without this component gives nullptr here; the scene is not searched in that
  // case.
  if (map) return map->GetComponent<BackroomMapController>();
  // No map is loaded (a small test world): a controller placed on its own.
  eng::Scene* scene = eng::SceneManager::ActiveScene();
  return scene ? scene->FindObjectOfType<BackroomMapController>() : nullptr;
}

void BackroomMapController::Awake() {
  if (EventDispatcher* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr) {
    start_ = hub->Subscribe<EventID::BackroomGameStart>(this, 0, [this] { SetWall(true); });
    chase_ = hub->Subscribe<EventID::BackroomChaseOn>(this, 1, [this] { SetWall(false); });
  }
}

void BackroomMapController::OnMapLoad(float, int) { ClearKey(); }

void BackroomMapController::OnDestroy() {
  // The data is registered with the navigation system through a static call, so it has to be taken
  // out when this object goes.
  eng::NavMesh::RemoveNavMeshData(openHandle_);
  openHandle_ = {};
}

void BackroomMapController::SetWall(bool solid) {
  for (const auto& c : footWallCollider)
    if (eng::Collider* col = c.Get()) col->SetEnabled(solid);
  if (solid) {
    // The open surface has to go when the colliders come back, or nextbots could still be given
    // paths through the wall.
    eng::NavMesh::RemoveNavMeshData(openHandle_);
    openHandle_ = {};
  } else if (openHandle_.IsNone() && openNavigation) {
    // Added only while no handle is held, so a repeated chase event does not register the surface
    // twice and lose the first handle.
    openHandle_ = eng::NavMesh::AddNavMeshData(openNavigation);
  }
}

bool BackroomMapController::WallSolid() const {
  // One enabled collider is enough to count as solid; with no live collider the answer is false.
  for (const auto& c : footWallCollider)
    if (eng::Collider* col = c.Get(); col && col->IsEnabled()) return true;
  return false;
}

eng::GameObject* BackroomMapController::SpawnKey() {
  eng::Log::Info("Spawn key");
  std::vector<eng::GameObject*> unused;
  for (const auto& p : keySpawnPos) {
    eng::GameObject* go = p.Get();
    if (!go) continue;
    bool used = std::any_of(spawned.begin(), spawned.end(), [go](const auto& s) { return s.Get() == go; });
    if (!used) unused.push_back(go);
  }
  if (unused.empty()) {
    // Drawing until an unused one turns up would never end.
    eng::Log::Warning("Spawn key: every key position is used, no key placed");
    return nullptr;
  }
  if (!keyTemplate) {
    eng::Log::Error("Spawn key: no key template");
    return nullptr;
  }
  // The draw is among the free positions only: with 5 positions and 2 used, Range(0, 3) picks one
  // of the remaining 3.
  eng::GameObject* at = unused[size_t(eng::Random::Range(0, int(unused.size())))];
  // The position is recorded only after both refusals above, so a call without a free position or
  // a template uses none up.
  spawned.emplace_back(at);
  eng::GameObject* key = GetScene()->Instantiate(*keyTemplate, at->transform().Position(), eng::Quat(1, 0, 0, 0),
                                                 &transform());
  if (key) keys.emplace_back(key);
  return key;
}

// Takes the key off the list and destroys nothing; BackroomKey deactivates the object itself. A
// key that is not listed is ignored.
void BackroomMapController::RemoveKey(eng::GameObject* key) {
  auto it = std::find_if(keys.begin(), keys.end(), [key](const auto& k) { return k.Get() == key; });
  if (it == keys.end()) return;
  keys.erase(it);
  eng::Log::Info("Remove key");
}

void BackroomMapController::ClearKey() {
  eng::Log::Info("Clear key");
  spawned.clear();
  for (const auto& k : keys)
    if (eng::GameObject* go = k.Get()) GetScene()->Destroy(go);
  keys.clear();
}

std::vector<eng::GameObject*> BackroomMapController::Keys() const {
  std::vector<eng::GameObject*> out;
  for (const auto& k : keys)
    if (eng::GameObject* go = k.Get(); go && !go->IsDestroyRequested()) out.push_back(go);
  return out;
}

eng::Transform* BackroomMapController::GetNearestKey(const eng::Transform& node) {
  eng::Log::Debug("backroom", "Get nearest key");
  eng::Transform* best = nullptr;
  float bestDist = 0;
  const eng::Vec3 from = node.Position();
  for (eng::GameObject* key : Keys()) {
    // The distance is a straight line with height included, so a key behind a wall can win over
    // one that is quicker to walk to.
    float d = glm::length(key->transform().Position() - from);
    if (!best || d < bestDist) {
      best = &key->transform();
      bestDist = d;
    }
  }
  return best;
}
