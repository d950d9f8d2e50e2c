#pragma once
// Swaps maps inside the one game scene, places the player body, and keeps the registry of
// every object placed into the map.
#include <functional>
#include <string>
#include <map>
#include <vector>

#include "core/data/SpawnItemType.h"
#include "core/level/Map.h"
#include "core/level/MapType.h"
#include "core/types/ISpawnable.h"
#include "engine/core/Component.h"
#include "engine/core/Image.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMesh.h"

class LevelLoader : public eng::Component {
 public:
  /// One template per map (authored).
  std::map<MapType, const eng::Template*> maps;
  /// Where map instances are created.
  eng::Handle<eng::GameObject> mapParent;
  /// The live instance of each map visited (the Map component's object).
  std::map<MapType, eng::Handle<eng::GameObject>> loadedMap;
  /// Checks, before anything changes, that a map can be loaded and has the spawn point
  /// (the map builder reads the map's file here); a refusal logs why. Optional.
  std::function<bool(MapType, int spawnPosSerial)> validateMap;
  /// The navigation data currently added to the navigation system.
  eng::NavMeshDataHandle currentNavigationInstance;

  MapType CurrentLevelType() const { return _currentLevelType; }
  /// The current map's Map behaviour, or nullptr when none is live.
  Map* CurrentMap() const;

  /// Loads a map and places the player at spawnPosSerial. A map with no template or no such
  /// spawn point is refused with an error line before anything changes; false then.
  bool LoadLevel(MapType type, int spawnPosSerial);
  void AddSpawnedObject(ISpawnable* spawnedObject);
  void RemoveSpawnedObject(ISpawnable* spawnedObject, bool castRemover);
  void ClearAllSpawnedObject();
  bool ResetLevel(int spawnPosSerial);
  bool ReinitPlayer(int spawnPosSerial);
  bool OnPlayerRevive(int spawnPosSerial);
  void OnBackToMainMenu();

  /// Places a catalogue template as the spawn gun does once it has found its point: made there
  /// unrotated, its fighter listed in the battle (and started at once during a fight), the
  /// object added to the registry. Presets place their objects the same way. Returns the
  /// object, or nullptr when the template made nothing.
  eng::GameObject* PlaceObject(const eng::Template& tpl, const eng::Vec3& position);

  struct PresetResult {
    bool ok = false;
    std::string error;  ///< why nothing was saved or loaded, for the player
  };
  /// Saves the registry's objects, the current map and a thumbnail of the main camera's view
  /// under a display name (spaces trimmed). A failed write keeps the old record.
  PresetResult SavePreset(const std::string& saveKey);
  /// Checks a preset record as a whole (present, parses, a sandbox map) without changing
  /// anything; the load button asks this before offering the advertisement.
  PresetResult CheckPreset(const std::string& presetName) const;
  /// Loads a checked preset: selects the sandbox body, loads its map (registry and battle
  /// cleared), opens the loading screen for it, sets the map's sky and places every object it
  /// lists (unknown or damaged rows are skipped with a log line each). A record that fails the
  /// check changes nothing.
  PresetResult LoadPreset(const std::string& presetName);
  /// The main camera's view as a 192 x 128 picture (no HUD); empty when it cannot be rendered.
  eng::Image CaptureCurrentScreen() const;
  /// The thumbnail file name recorded for a preset, or "" when it has none.
  static std::string GetTexturePath(const std::string& key);

  void OnDestroy() override;

  /// The registry's live entries in order (entries whose object is gone are left out).
  std::vector<ISpawnable*> SpawnedObjects() const;
  /// The registry's length, counting entries whose object is already gone.
  size_t RegistrySize() const { return _spawnedObject.size(); }

 private:
  struct Entry {
    eng::Handle<eng::Component> owner;  // liveness of the object behind the interface
    ISpawnable* spawnable = nullptr;
    ISpawnable* Get() const { return owner ? spawnable : nullptr; }
  };
  Map* Instantiate(MapType type);
  void DestroyInstance(MapType type);
  bool PlacePlayer(int spawnPosSerial, bool isReviveWithAds);
  bool CheckSerial(MapType type, int spawnPosSerial) const;

  MapType _currentLevelType = MapType::BigCity;
  std::vector<Entry> _spawnedObject;
};

