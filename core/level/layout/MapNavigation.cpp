/*
 * Turns a layout's primitives into navigation input and runs the mesh builder on it.
 * BuildMapNavigation gathers the geometry through AddNav, picks the settings from the map's extent
 * and passes both to the builder. It writes the error text only when the build returns no data.
 */
#include "core/level/layout/MapNavigation.h"

#include <algorithm>
#include <vector>

#include "core/level/layout/PrimitiveMeshes.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"

namespace {

using PrimitiveMeshes::LocalTriangles;

// Triggers are dropped even when marked walkable, while a walkable primitive without a collider
// still counts as floor.
void AddNav(eng::NavGeometry& nav, const MapPrimitive& p) {
  if (p.trigger || (!p.collider && !p.walkable)) return;
  eng::Quat rot = eng::QuatFromEuler(p.rotation);
  if (p.walkable) {
    if (p.shape == PrimitiveShape::Box) {
      nav.AddBox(p.position, p.size * 0.5f, rot);
    } else if (p.shape == PrimitiveShape::Plane) {
      nav.AddQuad(p.position, {p.size.x, p.size.z}, rot);
    } else {
      std::vector<eng::Vec3> v;
      std::vector<int> i;
      LocalTriangles(p, v, i);
      // LocalTriangles has already applied the size, so this matrix only turns and moves;
      // MeshMatrix here would scale twice.
      nav.AddMesh(v, i, glm::translate(eng::Mat4(1), p.position) * glm::mat4_cast(rot));
    }
    return;
  }
  // Solid but not walkable (walls, rocks, trunks): they block, and nobody walks on top.
  nav.MarkBox(p.position, p.size * 0.5f, rot);
}

}  // namespace

eng::NavGeometry MapNavGeometry(const MapLayout& layout) {
  eng::NavGeometry nav;
  for (const MapPrimitive& p : layout.primitives) AddNav(nav, p);
  return nav;
}

eng::NavBuildSettings MapNavSettings(const MapLayout& layout) {
  eng::NavBuildSettings settings;
  eng::Vec3 extent = layout.boundsMax - layout.boundsMin;
  // Large open maps trade some precision for build time.
  if (std::max(extent.x, extent.z) > 250.f) settings.cellSize = 0.5f;
  return settings;
}

std::shared_ptr<eng::NavMeshData> BuildMapNavigation(const MapLayout& layout, std::string* error) {
  auto result = eng::NavMeshBuilder::Build(MapNavGeometry(layout), MapNavSettings(layout));
  if (!result.data && error) *error = result.error;
  return result.data;
}
