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
std::shared_ptr<eng::NavMeshData> NavigationData(MapType type);
/// Builds the map's objects under root (which gets the Map component).
void Build(eng::GameObject& root, const MapLayout& layout);
/// A step run on every map built, after its layout (subsystems add their behaviours: the auto
/// spawner of enemies on some maps).
using MapStep = std::function<void(eng::GameObject& root, MapType type)>;
void AddMapStep(MapStep step);
/// Registers a template "Map_<Label>" per map and hands them, with a validator that reads the
/// map's file before a load changes anything, to the loader.
void RegisterTemplates(LevelLoader& loader);
/// Forgets cached layouts and navigation data (tests).
void ClearCache();

}  // namespace MapBuilder
