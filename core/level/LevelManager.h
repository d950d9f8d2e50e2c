/*
 * Passes level requests on to the LevelLoader that Loader() finds in the scene and remembers in
 * _levelLoader. Each forwarder tests Loader() before using it, so a scene without a loader gives a
 * plain failure: false, no action, or a PresetResult that is not ok and says why.
 */
#pragma once
// The scene singleton through which every other behaviour reaches the level loader; each
// operation forwards to the loader with the same arguments.
#include "core/game/Singleton.h"
#include "core/level/LevelLoader.h"

class LevelManager : public Singleton<LevelManager> {
 public:
  // Once the loader is destroyed the handle tests empty, and the next Loader() call searches the
  // scene again.
  eng::Handle<LevelLoader> _levelLoader;

  void Awake() override;
  LevelLoader* Loader();

  // BigCity is also the value a new LevelLoader starts with, so this result alone does not show
  // that a map is loaded.
  MapType CurrentLevelType() { return Loader() ? Loader()->CurrentLevelType() : MapType::BigCity; }
  bool OnLoadLevel(MapType type, int spawnPosSerial) { return Loader() && Loader()->LoadLevel(type, spawnPosSerial); }
  void AddSpawnedObject(ISpawnable* obj) {
    if (Loader()) Loader()->AddSpawnedObject(obj);
  }
  void RemoveSpawnedObject(ISpawnable* obj, bool castRemover) {
    if (Loader()) Loader()->RemoveSpawnedObject(obj, castRemover);
  }
  bool ResetLevel(int spawnPosSerial) { return Loader() && Loader()->ResetLevel(spawnPosSerial); }
  void OnBackToMainMenu() {
    if (Loader()) Loader()->OnBackToMainMenu();
  }
  bool OnPlayerRevive(int spawnPosSerial) { return Loader() && Loader()->OnPlayerRevive(spawnPosSerial); }
  void ClearAll() {
    if (Loader()) Loader()->ClearAllSpawnedObject();
  }
  bool ReinitPlayer(int spawnPosSerial) { return Loader() && Loader()->ReinitPlayer(spawnPosSerial); }
  LevelLoader::PresetResult SavePreset(const std::string& saveKey) {
    return Loader() ? Loader()->SavePreset(saveKey) : LevelLoader::PresetResult{false, "no level loader"};
  }
  LevelLoader::PresetResult LoadPreset(const std::string& presetName) {
    return Loader() ? Loader()->LoadPreset(presetName) : LevelLoader::PresetResult{false, "no level loader"};
  }
};
