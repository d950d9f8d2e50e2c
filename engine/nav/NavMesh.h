#pragma once
// The navigation registry and its queries. Maps add their navigation data and get a handle;
// exactly one data is in use at a time: the most recently added one still registered. Removing
// the data in use hands over to the one added before it (or to none), so a map swap that adds
// the new map's data and then removes the old one never leaves a moment without a mesh.
// Main-thread only, like the rest of the engine.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshData.h"

namespace eng {

/// Identifies one addition of navigation data; 0 is none. Never reused within a run.
struct NavMeshDataHandle {
  uint32_t id = 0;
  bool IsNone() const { return id == 0; }
  bool operator==(const NavMeshDataHandle&) const = default;
};

/// The nearest point of the mesh found by SamplePosition.
struct NavMeshHit {
  Vec3 position{0};
  float distance = 0;  ///< straight-line distance from the query point
  int area = kNavAreaWalkable;
};

enum class NavPathStatus : uint8_t {
  Complete,  ///< the path reaches the destination
  Partial,   ///< the destination cannot be reached; the path ends at the nearest reachable point
  Invalid,   ///< no path: no data in use, or an end not on the mesh
};

/// Human-readable name of a status ("Complete", "Partial", "Invalid").
const char* ToString(NavPathStatus status);

/// A path as straight segments between corners, from the start point to the end point.
struct NavMeshPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;
  /// Sum of the segment lengths.
  float Length() const;
};

/// Told when the data in use or the area costs change (engine use: crowds re-attach).
class NavMeshListener {
 public:
  virtual ~NavMeshListener() = default;
  virtual void OnActiveNavMeshChanged() = 0;
  virtual void OnAreaCostsChanged() = 0;
};

class NavMesh {
 public:
  /// Registers navigation data and puts it in use; returns its handle (none for null or
  /// invalid data, which is refused with a warning).
  static NavMeshDataHandle AddNavMeshData(std::shared_ptr<NavMeshData> data);
  /// Unregisters data; if it was in use, the previously added data still registered takes
  /// over, or none. False for an unknown or already removed handle (harmless).
  static bool RemoveNavMeshData(NavMeshDataHandle handle);
  /// Unregisters everything (tests, shutdown).
  static void RemoveAllNavMeshData();
  /// The data in use, or null.
  static std::shared_ptr<NavMeshData> ActiveData();
  static NavMeshDataHandle ActiveHandle();
  /// Number of registered data.
  static size_t DataCount();

  /// The nearest point of the mesh in use (areas in areaMask) within maxDistance of point, in
  /// straight-line distance; nothing when none is that close or no data is in use.
  static std::optional<NavMeshHit> SamplePosition(const Vec3& point, float maxDistance,
                                                  uint32_t areaMask = kNavAllAreas);
  /// A path on the mesh in use between the mesh points nearest to from and to (each within
  /// SnapDistance()). Partial when `to` cannot be reached; Invalid with no corners when an end
  /// is off the mesh or no data is in use.
  static NavMeshPath CalculatePath(const Vec3& from, const Vec3& to, uint32_t areaMask = kNavAllAreas);

  /// How far a point may be from the mesh and still be snapped onto it: path ends, agent
  /// placement and agent destinations. Default 5 units.
  static float SnapDistance();
  static void SetSnapDistance(float distance);

  /// Cost multiplier of walking through an area (default 1; below 1 is clamped to 1 so paths
  /// stay optimal). Paths of queries and of agents use it.
  static void SetAreaCost(int area, float cost);
  static float AreaCost(int area);

  /// Engine use: crowds listen for changes of the data in use and of the area costs.
  static void AddListener(NavMeshListener* listener);
  static void RemoveListener(NavMeshListener* listener);
};

}  // namespace eng
