/*
 * Answers small queries on a MapLayout: a box test and a linear marker search that returns copies,
 * empty without a match.
 */
#include "core/level/layout/MapLayout.h"

bool MapLayout::InBounds(const eng::Vec3& p) const {
  return p.x >= boundsMin.x && p.y >= boundsMin.y && p.z >= boundsMin.z && p.x <= boundsMax.x &&
         p.y <= boundsMax.y && p.z <= boundsMax.z;
}

std::vector<MapMarker> MapLayout::MarkersNamed(const std::string& name) const {
  std::vector<MapMarker> out;
  for (const MapMarker& m : markers)
    if (m.name == name) out.push_back(m);
  return out;
}
