/*
 * Resolves spawn serials to transforms, giving null for a serial out of range or a placement
 * object that is gone, and passes a map's activation on to the hooks on its object.
 */
#include "core/level/Map.h"

bool Map::HasSpawnPoint(int spawnPosSerial) const { return SpawnPoint(spawnPosSerial) != nullptr; }

const eng::Transform* Map::SpawnPoint(int spawnPosSerial) const {
  if (spawnPosSerial < 0 || spawnPosSerial >= int(playerSpawnPos.size())) return nullptr;
  eng::GameObject* go = playerSpawnPos[spawnPosSerial].Get();
  return go ? &go->transform() : nullptr;
}

void Map::OnLoad(int spawnPosSerial) {
  // MapBuilder::Build scales the root equally on all axes, so x stands for all three.
  float scale = transform().LocalScale().x;
  for (IMapLoadHook* hook : gameObject()->GetComponents<IMapLoadHook>()) hook->OnMapLoad(scale, spawnPosSerial);
}
