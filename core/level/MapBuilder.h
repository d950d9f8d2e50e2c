#pragma once
// Turns the ten maps' layouts (resources/Maps/<Label>.json) into scene objects: merged
// flat-shaded meshes, one static collider per primitive on "Ground" or "Wall", spawn points,
// markers, the map's look, and navigation data built on the map's first load in the run.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/level/MapType.h"
#include "core/level/layout/MapLayout.h"

namespace eng {
class GameObject;
class NavMeshData;
}  // namespace eng
class LevelLoader;

namespace MapBuilder {

/// The map's layout, read once per run; nothing (and *error) when the file is missing or bad.
const MapLayout* Layout(MapType type, std::string* error = nullptr);
/// The map's navigation data, built from its walkable geometry on first request, kept for the run.
/// With a cache folder set, a build is kept there as "<Label>.nav", stamped with a hash of the
/// walkable geometry and the build settings, and later runs load it instead of building; a file
/// that is damaged or stamped for another layout or settings is built again (one log line).
std::shared_ptr<eng::NavMeshData> NavigationData(MapType type);
/// Where built navigation data is kept between runs (ends with '/'); empty: not kept. The game
/// scene uses "NavCache/" in the user folder.
void SetNavigationCacheFolder(const std::string& folder);
/// Builds navigation data from a layout (a feature's variant of a map's layout; not cached).
std::shared_ptr<eng::NavMeshData> BuildNavigation(const MapLayout& layout);
/// Builds the map's objects under root (which gets the Map component).
void Build(eng::GameObject& root, const MapLayout& layout);
/// Registers a template "Map_<Label>" per map and hands them, with a validator that reads the
/// map's file before a load changes anything, to the loader.
void RegisterTemplates(LevelLoader& loader);
/// What a feature folder adds to one map: `build` puts its behaviours on every new instance's
/// root (after the map's own objects); `validate` checks the feature's content before a load
/// changes anything and returns the error text ("" when the content is fine).
struct MapBehaviour {
  std::function<void(eng::GameObject& root, const MapLayout& layout)> build;
  std::function<std::string(const MapLayout& layout)> validate;
};
/// Adds a behaviour of `type`'s map (kept for the run; call at start-up).
void RegisterMapBehaviour(MapType type, MapBehaviour behaviour);
/// The map's own file and every registered validator of the map accept it; else false and
/// *error says which file and field are wrong.
bool Validate(MapType type, std::string* error);
/// Forgets cached layouts and navigation data (tests).
void ClearCache();

}  // namespace MapBuilder
