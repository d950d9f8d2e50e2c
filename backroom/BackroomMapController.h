#pragma once
// The backroom map's own behaviour, on its root: the foot wall round the nextbots' room (solid
// from the round's start until the chase), the keys (placed at unused authored positions, one
// per mark, and cleared with the map) and the spawn points.
#include <memory>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/level/Map.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMesh.h"

namespace eng {
class Collider;
}
class BackroomSpawnPoint;

class BackroomMapController : public eng::Component, public IMapLoadHook {
 public:
  /// The wall's colliders (authored with the tag "FootWall").
  std::vector<eng::Handle<eng::Collider>> footWallCollider;
  const eng::Template* keyTemplate = nullptr;
  std::vector<eng::Handle<eng::GameObject>> keySpawnPos;
  /// Positions used this round.
  std::vector<eng::Handle<eng::GameObject>> spawned;
  /// Keys present and not collected.
  std::vector<eng::Handle<eng::GameObject>> keys;
  std::vector<eng::Handle<BackroomSpawnPoint>> spawnPoints;
  /// The map's walkable surface without the wall: in use from the chase on, so the nextbots
  /// walk out (the map's own data keeps them in while the wall stands).
  std::shared_ptr<eng::NavMeshData> openNavigation;

  /// The controller of the current map, or nullptr off the backroom.
  static BackroomMapController* Current();

  /// Places a key at a random unused position; with every position used it logs and places
  /// nothing (nullptr).
  eng::GameObject* SpawnKey();
  void ClearKey();
  void RemoveKey(eng::GameObject* key);
  /// The key nearest to `node` (first wins a tie), or nullptr with no key.
  eng::Transform* GetNearestKey(const eng::Transform& node);
  /// The live keys on the map.
  std::vector<eng::GameObject*> Keys() const;
  /// Whether the wall blocks.
  bool WallSolid() const;

  void OnMapLoad(float scale, int spawnPosSerial) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetWall(bool solid);
  EventSubscription start_, chase_;
  eng::NavMeshDataHandle openHandle_;
};
