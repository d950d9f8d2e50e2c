#pragma once
// A uniform grid over a map's XZ plane listing which primitives cover each cell, so vertical
// queries (what is under this point, is there head room here) look at a handful of primitives
// instead of the whole map.
#include <optional>
#include <vector>

#include "core/level/layout/MapLayout.h"

/// A surface found by a vertical ray: its height and the primitive it belongs to.
struct SurfaceHit {
  float y = 0;
  int primitive = -1;
};

class PrimitiveIndex {
 public:
  /// Indexes the solid colliders (collider and not trigger) of the layout; the layout must
  /// outlive the index.
  explicit PrimitiveIndex(const MapLayout& layout, float cellSize = 4.f);

  /// The top surface of every walkable solid primitive under the column at (x, z), highest first.
  std::vector<SurfaceHit> WalkableSurfaces(float x, float z) const;
  /// The highest solid surface (walkable or not) at or below `fromY` in the column at (x, z).
  std::optional<SurfaceHit> SurfaceBelow(float x, float z, float fromY) const;
  /// True when a solid primitive occupies any part of the vertical segment (x, y0..y1, z).
  bool Occupied(float x, float y0, float y1, float z) const;
  /// The smallest footprint distance from (x, z) to a solid primitive that rises into the
  /// height band [y0, y1], looking no further than `maxDistance`.
  float Clearance(float x, float z, float y0, float y1, float maxDistance) const;

  const MapLayout& Layout() const { return layout_; }

 private:
  const std::vector<int>& Cell(float x, float z) const;
  int CellIndex(int cx, int cz) const { return cz * nx_ + cx; }

  const MapLayout& layout_;
  float cell_, x0_, z0_;
  int nx_, nz_;
  std::vector<std::vector<int>> cells_;
  std::vector<int> empty_;
};
