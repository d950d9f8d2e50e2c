#include "core/level/LevelSetup.h"

#include "core/level/LevelLoader.h"
#include "core/level/MapBuilder.h"
#include "engine/core/Scene.h"
#include "engine/storage/UserFolder.h"

void SetupLevels(eng::Scene& scene) {
  eng::GameObject* maps = scene.CreateGameObject("Maps");
  auto* loader = scene.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
  loader->mapParent = maps;
  MapBuilder::RegisterTemplates(*loader);
  // Built navigation data is kept in the user folder, so later runs load maps faster.
  MapBuilder::SetNavigationCacheFolder(eng::UserFolder::File("NavCache/"));
}
