#pragma once
// The behaviour on the root object of every map: its numbered spawn points and what happens
// when it becomes the current map.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

/// Behaviours on a map's root object that react when the map becomes current (the weapon
/// spawner, the backroom map controller, the prop-hunt controller).
namespace eng {
class NavMeshData;
}

class IMapLoadHook {
 public:
  virtual ~IMapLoadHook() = default;
  /// `scale` is the map object's x scale; `spawnPosSerial` the spawn point the player gets.
  virtual void OnMapLoad(float scale, int spawnPosSerial) = 0;
};

class Map : public eng::Component {
 public:
  /// Placement objects; the index is the spawn serial (0 sandbox / hunter side, 1 prop side).
  std::vector<eng::Handle<eng::GameObject>> playerSpawnPos;
  /// Destroyed when another map loads and rebuilt on reset (true), or hidden and reused.
  bool IsDestroyOnClose = false;
  /// The walkable surface the map's agents use; added to the navigation system while current.
  std::shared_ptr<eng::NavMeshData> navigationData;

  /// True when spawnPosSerial names an existing spawn point.
  bool HasSpawnPoint(int spawnPosSerial) const;
  const eng::Transform* SpawnPoint(int spawnPosSerial) const;
  /// Called every time the map becomes the current map.
  void OnLoad(int spawnPosSerial);
};
