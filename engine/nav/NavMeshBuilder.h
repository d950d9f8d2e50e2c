#pragma once
// Builds navigation data from world-space geometry with Recast, tile by tile, into a Detour
// mesh. Deterministic: the same geometry and settings give the same mesh.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshData.h"

namespace eng {

/// The outcome of a build: data on success, else a reason.
struct NavBuildResult {
  std::shared_ptr<NavMeshData> data;
  std::string error;  ///< empty on success
  explicit operator bool() const { return data != nullptr; }
};

class NavMeshBuilder {
 public:
  /// Builds the walkable surface of `geometry` for agents described by `settings`. Fails (no
  /// data, a reason, a warning in the log) on empty geometry, settings out of range, a map too
  /// large to address, or geometry with nothing walkable on it.
  static NavBuildResult Build(const NavGeometry& geometry, const NavBuildSettings& settings = {});
  /// A hash of everything a build depends on: the geometry, the settings and the builder's own
  /// version. Equal keys give equal meshes.
  static uint64_t Key(const NavGeometry& geometry, const NavBuildSettings& settings = {});
};

}  // namespace eng
