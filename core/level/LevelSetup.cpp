#include "core/level/LevelSetup.h"

#include "core/level/LevelLoader.h"
#include "core/level/MapBuilder.h"
#include "engine/core/Scene.h"

void SetupLevels(eng::Scene& scene) {
  eng::GameObject* maps = scene.CreateGameObject("Maps");
  auto* loader = scene.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
  loader->mapParent = maps;
  MapBuilder::RegisterTemplates(*loader);
}
