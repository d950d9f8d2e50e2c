/*
 * Carries out map loads, resets and the return to the menu as ordered sequences: check the
 * request, post the events, clear placed objects, swap or rebuild the map, run Map::OnLoad, then
 * place the player through GameManager. LoadLevel and ResetLevel go through CheckSerial before
 * they change anything. _currentLevelType selects the loadedMap entry that CurrentMap, and so
 * PlacePlayer, works on. Placed objects are kept as a handle plus an interface pointer, and
 * Entry::Get gives out the pointer only while the handle is live.
 */
#include "core/level/LevelLoader.h"

#include <algorithm>

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/MapBuilder.h"
#include "core/types/IBattle.h"
#include "core/types/IDriveable.h"
#include "core/types/ITargetable.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

template <class T>
T* InSelfOrParents(eng::GameObject* go) {
  return go ? go->GetComponentInParent<T>() : nullptr;
}

// Dereferences s, so the caller must first have got it from Entry::Get as a live entry.
eng::GameObject* ObjectOf(ISpawnable* s) { return s->Tf().gameObject(); }

}  // namespace

// The registry's removal, shared by every placed object.
void ISpawnable::OnRemoveByController() {
  eng::GameObject* go = Tf().gameObject();
  // Looked up on the object itself, not its parents, and announced before Destroy is requested.
  ITargetable* target = go->GetComponent<ITargetable>();
  // Objects that cannot be attacked are announced with no target; lists holding none ignore it.
  Events::Post<EventID::OnCharacterDead>(target);
  go->GetScene()->Destroy(go);
}

// Null when the current type has no live instance, when that instance is inactive, or when it has
// no Map component. A map kept loaded but hidden therefore does not count as current.
Map* LevelLoader::CurrentMap() const {
  auto it = loadedMap.find(_currentLevelType);
  if (it == loadedMap.end() || !it->second) return nullptr;
  eng::GameObject* go = it->second.Get();
  return go->ActiveInHierarchy() ? go->GetComponent<Map>() : nullptr;
}

bool LevelLoader::CheckSerial(MapType type, int spawnPosSerial) const {
  if (validateMap && !validateMap(type, spawnPosSerial)) return false;
  auto tpl = maps.find(type);
  if (tpl == maps.end() || !tpl->second) {
    eng::Log::Error("Map " + eng::EnumName(type) + " has no template");
    return false;
  }
  // -1 means the number of spawn points is unknown: the range test below is skipped and the serial
  // is left to PlacePlayer's own check. A live instance is asked first, the template's data only
  // without one.
  int count = -1;
  auto live = loadedMap.find(type);
  if (live != loadedMap.end() && live->second) {
    if (Map* m = live->second->GetComponent<Map>()) count = int(m->playerSpawnPos.size());
  } else if (tpl->second->data.is_object() && tpl->second->data.contains("spawnPointCount")) {
    count = tpl->second->data["spawnPointCount"].get<int>();
  }
  // With a count of 2, serials 0 and 1 pass, while -1 and 2 are refused.
  if (count >= 0 && (spawnPosSerial < 0 || spawnPosSerial >= count)) {
    eng::Log::Error("Map " + eng::EnumName(type) + " has no spawn point " + std::to_string(spawnPosSerial));
    return false;
  }
  return true;
}

// Needs a template in maps[type], which CheckSerial has confirmed for both callers. The instance
// is recorded before its Map component is checked, so DestroyInstance can still find an object
// that lacks one.
Map* LevelLoader::Instantiate(MapType type) {
  const eng::Template* tpl = maps[type];
  eng::Transform* parent = mapParent ? &mapParent->transform() : nullptr;
  eng::GameObject* go = GetScene()->Instantiate(*tpl, eng::Vec3(0), eng::Quat(1, 0, 0, 0), parent);
  loadedMap[type] = go;
  Map* map = go->GetComponent<Map>();
  if (!map) eng::Log::Error(go->Name() + " map component not found!");
  return map;
}

void LevelLoader::DestroyInstance(MapType type) {
  auto it = loadedMap.find(type);
  if (it == loadedMap.end()) return;
  if (eng::GameObject* go = it->second.Get()) {
    // Hidden at once, so two maps never stand in the world in the same frame.
    go->SetActive(false);
    GetScene()->Destroy(go);
  }
  // Dropping the entry makes the next lookup miss at once, whenever the engine completes the
  // destruction.
  loadedMap.erase(it);
}

// The last step of loading, resetting, re-initialising and reviving. The map must already be
// active and _currentLevelType set, and the body is moved to the spawn point before InitPlayer
// runs.
bool LevelLoader::PlacePlayer(int spawnPosSerial, bool isReviveWithAds) {
  Map* map = CurrentMap();
  const eng::Transform* spawn = map ? map->SpawnPoint(spawnPosSerial) : nullptr;
  if (!spawn) {
    eng::Log::Error("Map " + eng::EnumName(_currentLevelType) + " has no spawn point " + std::to_string(spawnPosSerial));
    return false;
  }
  GameManager* gm = GameManager::Ins();
  gm->TransferPlayer(*spawn);
  gm->InitPlayer(isReviveWithAds);
  return true;
}

bool LevelLoader::LoadLevel(MapType type, int spawnPosSerial) {
  if (!CheckSerial(type, spawnPosSerial)) return false;
  // The battle empties first (its fighters go, the player stays), then the placed objects.
  Events::Post<EventID::OnClearLevel>();
  ClearAllSpawnedObject();
  Events::Post<EventID::OnLoadLevel>();

  auto current = loadedMap.find(_currentLevelType);
  if (current != loadedMap.end() && current->second) {
    Map* m = current->second->GetComponent<Map>();
    if (m && m->IsDestroyOnClose)
      DestroyInstance(_currentLevelType);
    else
      current->second->SetActive(false);
  }
  Map* map = nullptr;
  // Looked up only after the old map is closed. If the current type is loaded again and is
  // destroyed on close, its entry is gone by now and a new instance is built; a kept map is hidden
  // and shown again.
  auto next = loadedMap.find(type);
  if (next != loadedMap.end() && next->second) {
    next->second->SetActive(true);
    map = next->second->GetComponent<Map>();
  } else {
    map = Instantiate(type);
  }
  // Must come before PlacePlayer, whose CurrentMap call goes by this type.
  _currentLevelType = type;
  if (!map) return false;
  map->OnLoad(spawnPosSerial);
  // The previous map's data is taken out before the new map's is added, so agents do not get two
  // maps' surfaces from this loader. A map without data leaves an empty handle.
  eng::NavMesh::RemoveNavMeshData(currentNavigationInstance);
  currentNavigationInstance = map->navigationData ? eng::NavMesh::AddNavMeshData(map->navigationData)
                                                  : eng::NavMeshDataHandle{};
  return PlacePlayer(spawnPosSerial, false);
}

void LevelLoader::AddSpawnedObject(ISpawnable* spawnedObject) {
  if (!spawnedObject) return;
  // The cast reaches the component behind the interface so that a handle can follow its lifetime.
  _spawnedObject.push_back({eng::Handle<eng::Component>(dynamic_cast<eng::Component*>(spawnedObject)), spawnedObject});
}

void LevelLoader::RemoveSpawnedObject(ISpawnable* spawnedObject, bool castRemover) {
  // The live owner is part of the match because a new object can reuse the address of a destroyed
  // one, and the stale entry must not be taken for it.
  auto it = std::find_if(_spawnedObject.begin(), _spawnedObject.end(),
                         [&](const Entry& e) { return e.spawnable == spawnedObject && e.owner; });
  if (it != _spawnedObject.end()) _spawnedObject.erase(it);
  // Runs after the entry is gone, and also for an object that was not in the registry.
  if (castRemover && spawnedObject) spawnedObject->OnRemover();
}

void LevelLoader::ClearAllSpawnedObject() {
  // Clearing posts events and runs removal code that may touch the registry: walk a copy.
  std::vector<Entry> snapshot;
  // The registry is empty from here on, so removals during the walk cannot disturb it, and objects
  // added meanwhile stay registered.
  snapshot.swap(_spawnedObject);
  EventDispatcher* hub = EventDispatcher::Ins();
  for (const Entry& e : snapshot) {
    ISpawnable* s = e.Get();
    if (!s) continue;
    eng::GameObject* go = ObjectOf(s);
    if (ITargetable* t = InSelfOrParents<ITargetable>(go)) hub->Post<EventID::OnCharacterDead>(t);
    // Handlers of the event just posted may have destroyed the object, so it is checked again
    // before each further use.
    if (!e.Get()) continue;
    if (IDriveable* d = InSelfOrParents<IDriveable>(go)) hub->Post<EventID::OnVehicleRemove>(d);
    if (!e.Get()) continue;
    s->OnRemoveByController();
  }
}

// Rebuilds a destroy-on-close map but reuses a kept one, clearing placed objects in both cases.
// Navigation data is left as LoadLevel added it, since the map type does not change.
bool LevelLoader::ResetLevel(int spawnPosSerial) {
  if (!CheckSerial(_currentLevelType, spawnPosSerial)) return false;
  Events::Post<EventID::OnResetLevel>();
  Map* map = CurrentMap();
  if (map && map->IsDestroyOnClose) {
    DestroyInstance(_currentLevelType);
    ClearAllSpawnedObject();
    map = Instantiate(_currentLevelType);
  } else {
    ClearAllSpawnedObject();
  }
  if (!map) {
    eng::Log::Error("Map " + eng::EnumName(_currentLevelType) + " is not loaded");
    return false;
  }
  map->OnLoad(spawnPosSerial);
  return PlacePlayer(spawnPosSerial, false);
}

bool LevelLoader::ReinitPlayer(int spawnPosSerial) { return PlacePlayer(spawnPosSerial, false); }
bool LevelLoader::OnPlayerRevive(int spawnPosSerial) { return PlacePlayer(spawnPosSerial, true); }

// A kept map is reset at spawn point 0 and stays loaded. A destroy-on-close map is removed, and
// CurrentMap returns null until another load.
void LevelLoader::OnBackToMainMenu() {
  Events::Post<EventID::OnResetLevel>();
  Map* map = CurrentMap();
  if (map && !map->IsDestroyOnClose) {
    ResetLevel(0);
    return;
  }
  DestroyInstance(_currentLevelType);
}

void LevelLoader::OnDestroy() {
  // The navigation system outlives scenes: take the map's data out with the loader.
  eng::NavMesh::RemoveNavMeshData(currentNavigationInstance);
  currentNavigationInstance = {};
  // The user folder it pointed into belongs to the game scene that is going.
  MapBuilder::SetNavigationCacheFolder("");
}

std::vector<ISpawnable*> LevelLoader::SpawnedObjects() const {
  std::vector<ISpawnable*> out;
  for (const Entry& e : _spawnedObject)
    if (ISpawnable* s = e.Get()) out.push_back(s);
  return out;
}

eng::GameObject* LevelLoader::PlaceObject(const eng::Template& tpl, const eng::Vec3& position) {
  eng::Scene* scene = GetScene();
  eng::GameObject* go = scene ? scene->Instantiate(tpl, position, eng::Quat(1, 0, 0, 0)) : nullptr;
  if (!go) return nullptr;
  // Fighters placed outside a battle stay still until the battle starts and initialises them.
  if (IBattle* battle = IBattle::Current()) battle->AddPlaced(*go);
  // An object without an ISpawnable is still returned but does not enter the registry.
  if (ISpawnable* s = go->GetComponent<ISpawnable>()) AddSpawnedObject(s);
  return go;
}
