#include "engine/nav/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace eng {

namespace {
// Search nodes of the shared query: enough for a path across a 400 x 400 map.
constexpr int kQueryNodes = 8192;
}  // namespace

NavMeshData::NavMeshData(dtNavMesh* mesh, const NavBuildSettings& settings, const Vec3& boundsMin,
                         const Vec3& boundsMax)
    : mesh_(mesh), settings_(settings), boundsMin_(boundsMin), boundsMax_(boundsMax) {
  if (!mesh_) return;
  query_ = dtAllocNavMeshQuery();
  if (query_ && dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
  }
}

NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

int NavMeshData::TileCount() const {
  if (!mesh_) return 0;
  const dtNavMesh* m = mesh_;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (t && t->header && t->header->polyCount > 0) ++n;
  }
  return n;
}

int NavMeshData::PolygonCount() const {
  if (!mesh_) return 0;
  const dtNavMesh* m = mesh_;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (t && t->header) n += t->header->polyCount;
  }
  return n;
}

}  // namespace eng
