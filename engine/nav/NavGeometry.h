#pragma once
// World-space input of a navigation build: solid triangles the agents may stand on or bump
// into, and volumes that override the area of whatever lies inside them (to forbid walking
// there, or to give it a cost). A map builder collects its static shapes into one of these.
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavAreas.h"

namespace eng {

/// A vertical prism: a convex footprint on the XZ plane between two heights.
struct NavVolume {
  std::vector<Vec2> footprint;  ///< convex polygon, (x, z) pairs, either winding
  float minY = 0, maxY = 0;
  int area = kNavAreaNotWalkable;  ///< area given to the walkable surface inside
};

class NavGeometry {
 public:
  /// Adds one triangle. A face is walkable when it faces up, that is when
  /// cross(b - a, c - a) points up (clockwise seen from above, as in the rest of the engine);
  /// a face turned down still blocks the space it occupies.
  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  /// Adds a triangle mesh (three indices per triangle) placed by toWorld. A mirroring
  /// transform flips the winding back so faces keep their side.
  void AddMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
               const Mat4& toWorld = Mat4(1));
  /// Adds the six faces of a box (centre, half sizes, rotation), each facing outwards.
  void AddBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = Quat(1, 0, 0, 0));
  /// Adds a flat rectangle of size.x by size.y on the local XZ plane, facing local +Y.
  void AddQuad(const Vec3& center, const Vec2& size, const Quat& rotation = Quat(1, 0, 0, 0));
  /// Adds a volume whose inside gets `area` (kNavAreaNotWalkable removes it from the mesh).
  /// A footprint with fewer than three points or an empty height range is ignored.
  void AddVolume(NavVolume volume);
  /// Adds the volume a box occupies: the convex hull of its corners seen from above, between
  /// its lowest and highest corner (exact for boxes turned about Y, conservative otherwise).
  void MarkBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = Quat(1, 0, 0, 0),
               int area = kNavAreaNotWalkable);

  const std::vector<Vec3>& Vertices() const { return vertices_; }
  /// Three vertex indices per triangle.
  const std::vector<int>& Indices() const { return indices_; }
  const std::vector<NavVolume>& Volumes() const { return volumes_; }
  size_t TriangleCount() const { return indices_.size() / 3; }
  bool Empty() const { return indices_.empty(); }
  /// Bounds of every vertex; false (and nothing written) when there is none.
  bool Bounds(Vec3& min, Vec3& max) const;
  void Clear();

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
  std::vector<NavVolume> volumes_;
};

}  // namespace eng
