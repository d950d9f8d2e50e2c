#pragma once
// Checks and picks over a whole map layout, for tests and tools.
#include <optional>
#include <utility>
#include <vector>

#include "core/level/layout/MapLayout.h"

/// The height of the highest solid surface at or below `feet` (searching from 0.5 above it) and
/// whether that surface is walkable; nothing when no solid primitive is below.
struct GroundProbe {
  float y = 0;
  bool walkable = false;
  int primitive = -1;
};
std::optional<GroundProbe> ProbeGround(const MapLayout& layout, const eng::Vec3& feet);

/// The horizontal distance from `feet` to the nearest solid primitive rising into body height
/// (0.45 to 1.8 above the feet), capped at maxDistance.
float BodyClearance(const MapLayout& layout, const eng::Vec3& feet, float maxDistance = 10.f);

/// Pairs of walkable points far apart and joined by walkable ground: (spawn 0, the farthest
/// point reachable from it) and (that point, the farthest reachable point from there). Each
/// point has at least 1 unit of body clearance. Empty when spawn 0 has no walkable ground.
std::vector<std::pair<eng::Vec3, eng::Vec3>> FarWalkablePoints(const MapLayout& layout);
