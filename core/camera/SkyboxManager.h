#pragma once
// Sets the world's sky per map: maps a SkyboxType onto the renderer's gradient skies.
#include "core/game/Singleton.h"
#include "core/level/MapType.h"

class SkyboxManager : public Singleton<SkyboxManager> {
 public:
  /// Shows that sky in the scene's render settings.
  void SetSkybox(SkyboxType type);
  /// The sky shown now.
  SkyboxType Current() const { return current_; }
  /// The sky of a map: Desert for Desert, Winter for Winter, Cloud for every other map.
  static SkyboxType SkyFor(MapType map);

 private:
  SkyboxType current_ = SkyboxType::Cloud;
};
