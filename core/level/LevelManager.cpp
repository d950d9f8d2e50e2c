/*
 * Finds the scene's LevelLoader in Awake and again on demand, so a loader created after this
 * manager is still picked up.
 */
#include "core/level/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

void LevelManager::Awake() {
  if (!_levelLoader) _levelLoader = GetScene()->FindObjectOfType<LevelLoader>();
}

LevelLoader* LevelManager::Loader() {
  if (!_levelLoader) _levelLoader = GetScene()->FindObjectOfType<LevelLoader>();
  if (!_levelLoader) eng::Log::Error(Name() + " level loader component not found!");
  return _levelLoader.Get();
}
