#pragma once
// The map's own look and limits, applied whenever it becomes current: fog and ambient light,
// and the world bounds outside which physics freezes bodies.
#include "core/level/Map.h"
#include "core/level/layout/MapLayout.h"

class MapLook : public eng::Component, public IMapLoadHook {
 public:
  MapFog fog;
  eng::Color ambient{0.4f, 0.4f, 0.45f, 1};
  SkyboxType sky = SkyboxType::Cloud;
  eng::Vec3 boundsMin{-100}, boundsMax{100};

  void OnMapLoad(float scale, int spawnPosSerial) override;
};
