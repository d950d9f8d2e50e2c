#pragma once
// One map's built navigation data: a tiled Detour mesh, the settings it was built with, and a
// query object for one-off questions on the main thread. Shared by the NavMesh registry and
// every crowd that walks on it, so it lives as long as the last of them.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace eng {

/// What a navigation mesh was built for and how finely.
struct NavBuildSettings {
  float agentRadius = 0.5f;   ///< clearance kept from walls and drops (world units)
  float agentHeight = 2.0f;   ///< headroom an agent needs
  float maxClimb = 0.4f;      ///< highest step an agent walks up or down
  float maxSlope = 45.0f;     ///< steepest walkable slope, in degrees
  float cellSize = 0.3f;      ///< horizontal voxel size; smaller is finer and slower
  float cellHeight = 0.2f;    ///< vertical voxel size
  int tileSize = 64;          ///< tile side in cells; a map is cut into square tiles
  float maxEdgeLength = 12.0f;         ///< longest polygon edge along a wall (world units)
  float maxSimplificationError = 1.3f; ///< how far a wall outline may stray (cells)
  int minRegionArea = 64;     ///< islands smaller than this many cells are dropped
  int mergeRegionArea = 400;  ///< regions smaller than this are merged into neighbours
};

class NavMeshData {
 public:
  /// Takes ownership of a built Detour mesh (freed with it). Valid() is false when the mesh is
  /// null or its query could not be set up.
  NavMeshData(dtNavMesh* mesh, const NavBuildSettings& settings, const Vec3& boundsMin, const Vec3& boundsMax);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  bool Valid() const { return mesh_ && query_; }
  /// The Detour mesh, for crowds and for raw Detour use. Never modified by the engine after build.
  dtNavMesh* DetourMesh() const { return mesh_; }
  /// A query bound to this mesh for single calls on the main thread (not for keeping state).
  dtNavMeshQuery* Query() const { return query_; }
  const NavBuildSettings& Settings() const { return settings_; }
  /// Bounds of the geometry it was built from.
  const Vec3& BoundsMin() const { return boundsMin_; }
  const Vec3& BoundsMax() const { return boundsMax_; }
  /// Tiles that hold at least one polygon, and the polygons over all of them.
  int TileCount() const;
  int PolygonCount() const;

  /// The whole mesh as bytes for a cache file, stamped with `key` (what it was built from, see
  /// NavMeshBuilder::Key) and a checksum.
  std::string Serialize(uint64_t key) const;
  /// The mesh back from Serialize's bytes; null with a reason when they are damaged, of another
  /// format, or stamped with another key.
  static std::shared_ptr<NavMeshData> Deserialize(const std::string& bytes, uint64_t key, std::string* why);

 private:
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  NavBuildSettings settings_;
  Vec3 boundsMin_{0}, boundsMax_{0};
};

}  // namespace eng
