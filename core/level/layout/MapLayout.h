#pragma once
// The content of one map as plain data: look (sky, fog, light, palette), the player's spawn
// points, named markers for the map's behaviours and the flat list of static primitives. Made by
// LoadMapLayout from Maps/<Label>.json; the map builder turns it into scene objects.
#include <map>
#include <string>
#include <vector>

#include "core/level/MapType.h"
#include "core/level/layout/MapPrimitive.h"
#include "engine/core/Math.h"

/// A placement on the map: feet position and heading (degrees about Y, 0 = facing +Z).
struct MapPlacement {
  eng::Vec3 position{0, 0, 0};
  float yaw = 0;
};

/// A named point for a behaviour of the map, e.g. "BackroomKey", "NextbotSpawn", "CeilingLight",
/// "HuntSpawn", "PropSpawn", "WeaponHolder_0".."WeaponHolder_7", "JetpackHolder".
struct MapMarker {
  std::string name;
  eng::Vec3 position{0, 0, 0};
  float yaw = 0;
};

/// Linear distance fog.
struct MapFog {
  eng::Color color;
  float start = 50;  ///< distance where fog begins
  float end = 300;   ///< distance where fog is total
};

/// The scene's main directional light on this map.
struct MapLight {
  bool on = true;
  float intensity = 1;
  eng::Vec3 direction{50, -30, 0};  ///< Euler degrees of the light object
};

/// A generated maze area, kept so that tools and tests can find its cells.
struct MapMazeArea {
  eng::Vec3 origin{0, 0, 0};  ///< the corner of cell (0, 0) with the smallest x and z, at floor height
  float cellSize = 1;
  int cellsX = 0, cellsZ = 0;
  /// The floor centre of cell (x, z).
  eng::Vec3 CellCentre(int x, int z) const {
    return origin + eng::Vec3((x + 0.5f) * cellSize, 0, (z + 0.5f) * cellSize);
  }
};

struct MapLayout {
  MapType type = MapType::BigCity;
  std::string displayName;
  SkyboxType sky = SkyboxType::Cloud;
  MapFog fog;
  eng::Color ambient{0.4f, 0.4f, 0.45f, 1};
  MapLight light;
  float scale = 1;  ///< the map root's x scale handed to the map's behaviours
  bool isDestroyOnClose = false;
  eng::Vec3 boundsMin{-100, -50, -100};  ///< bodies leaving this box are frozen by physics
  eng::Vec3 boundsMax{100, 100, 100};
  std::map<std::string, eng::Color> palette;
  /// Ordered: the index is the spawn serial (0 sandbox / hunter side, 1 prop side).
  std::vector<MapPlacement> spawnPoints;
  std::vector<MapMarker> markers;
  std::vector<MapPrimitive> primitives;
  std::vector<MapMazeArea> mazes;

  /// True when p lies inside the bounds box (edges included).
  bool InBounds(const eng::Vec3& p) const;
  /// The markers with this name, in authored order.
  std::vector<MapMarker> MarkersNamed(const std::string& name) const;
};
