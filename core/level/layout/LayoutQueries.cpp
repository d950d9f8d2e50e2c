/*
 * Answers questions about a whole map from its primitives. ProbeGround casts a ray down against
 * the solid primitives one by one, while BodyClearance and FarWalkablePoints build a
 * PrimitiveIndex, the latter with a WalkGrid on top. Nothing is kept between calls, so each one
 * pays for its own search structures.
 */
#include "core/level/layout/LayoutQueries.h"

#include <algorithm>

#include "core/level/layout/LayoutGeometry.h"
#include "core/level/layout/PrimitiveIndex.h"
#include "core/level/layout/WalkGrid.h"

std::optional<GroundProbe> ProbeGround(const MapLayout& layout, const eng::Vec3& feet) {
  std::optional<GroundProbe> best;
  // Starting half a unit above the feet still finds a floor that is level with them or slightly
  // higher.
  const eng::Vec3 origin = feet + eng::Vec3(0, 0.5f, 0), down(0, -1, 0);
  for (int i = 0; i < int(layout.primitives.size()); ++i) {
    const MapPrimitive& p = layout.primitives[i];
    if (!p.collider || p.trigger) continue;
    auto t = RaycastPrimitive(p, origin, down, 1e5f);
    // The strict comparison keeps the earlier primitive when two surfaces are equally high.
    if (t && (!best || origin.y - *t > best->y)) best = GroundProbe{origin.y - *t, p.walkable, i};
  }
  return best;
}

float BodyClearance(const MapLayout& layout, const eng::Vec3& feet, float maxDistance) {
  PrimitiveIndex index(layout);
  return index.Clearance(feet.x, feet.z, feet.y + 0.45f, feet.y + 1.8f, maxDistance);
}

std::vector<std::pair<eng::Vec3, eng::Vec3>> FarWalkablePoints(const MapLayout& layout) {
  std::vector<std::pair<eng::Vec3, eng::Vec3>> out;
  if (layout.spawnPoints.empty()) return out;
  PrimitiveIndex index(layout);
  eng::Vec3 extent = layout.boundsMax - layout.boundsMin;
  WalkGrid::Options opt;
  // The step grows with the map to limit the number of nodes: an extent of 200 gives 1, an extent
  // of 600 gives 2.
  opt.step = std::max(1.f, std::max(extent.x, extent.z) / 300.f);
  WalkGrid grid(index, opt);
  int start = grid.NodeNear(layout.spawnPoints[0].position, 1.f);
  if (start < 0) return out;
  // Farthest means straight-line distance, not path length; the shared region is what ties the
  // node to the start.
  auto farthestFrom = [&](int from) {
    const WalkGrid::Node& a = grid.Nodes()[from];
    std::vector<std::pair<float, int>> order;
    for (int i = 0; i < int(grid.Nodes().size()); ++i)
      if (grid.Nodes()[i].region == a.region) order.push_back({glm::distance(grid.Nodes()[i].position, a.position), i});
    // Farthest first, with equal distances settled by node index so that the result is repeatable.
    std::sort(order.begin(), order.end(), [](auto& l, auto& r) { return l.first != r.first ? l.first > r.first : l.second < r.second; });
    for (auto& [d, i] : order) {
      const eng::Vec3& p = grid.Nodes()[i].position;
      if (index.Clearance(p.x, p.z, p.y + 0.45f, p.y + 1.8f, 1.f) >= 1.f) return i;
    }
    // No node in the region has enough clearance, so the starting node stands in and the pair
    // holds the same point twice.
    return from;
  };
  int b = farthestFrom(start), c = farthestFrom(b);
  out.push_back({grid.Nodes()[start].position, grid.Nodes()[b].position});
  out.push_back({grid.Nodes()[b].position, grid.Nodes()[c].position});
  return out;
}
