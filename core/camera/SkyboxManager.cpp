/*
 * Remembers the chosen sky and passes the matching renderer sky to the scene's render settings;
 * SkyFor only picks a type, so its result must still be handed to SetSkybox.
 */
#include "core/camera/SkyboxManager.h"

#include "engine/render/RenderSettings.h"

void SkyboxManager::SetSkybox(SkyboxType type) {
  current_ = type;
  eng::SkyType sky = eng::SkyType::Cloud;
  switch (type) {
    case SkyboxType::Cloud: sky = eng::SkyType::Cloud; break;
    case SkyboxType::Desert: sky = eng::SkyType::Desert; break;
    case SkyboxType::Winter: sky = eng::SkyType::Winter; break;
  }
  GetScene()->System<eng::RenderSettings>().SetSky(sky);
}

SkyboxType SkyboxManager::SkyFor(MapType map) {
  if (map == MapType::Desert) return SkyboxType::Desert;
  if (map == MapType::Winter) return SkyboxType::Winter;
  return SkyboxType::Cloud;
}
