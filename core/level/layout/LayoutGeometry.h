#pragma once
// Exact geometric queries on single primitives, used to check authored maps (spawn points stand
// on floors, mazes are connected) and to draw the top-down plan. No physics engine involved.
#include <optional>

#include "core/level/layout/MapPrimitive.h"
#include "engine/core/Math.h"

/// The world-space axis-aligned box around the primitive's rotated shape box.
void PrimitiveWorldBounds(const MapPrimitive& p, eng::Vec3* min, eng::Vec3* max);

/// Distance along the unit direction `dir` from `origin` to where the ray enters the primitive's
/// solid shape, 0 when the origin is inside it, nothing when it misses within maxDistance.
std::optional<float> RaycastPrimitive(const MapPrimitive& p, const eng::Vec3& origin, const eng::Vec3& dir,
                                      float maxDistance);

/// Horizontal (XZ) distance from the point to the primitive's footprint: exact for boxes, ramps
/// and round shapes turned about Y only, the world box's footprint otherwise. 0 inside.
float FootprintDistance(const MapPrimitive& p, float x, float z);
