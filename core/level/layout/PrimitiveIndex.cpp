/*
 * Sorts a layout's solid primitives into square XZ cells and answers height and distance queries
 * from those lists. The constructor files each primitive by its world bounds, which may cover
 * cells the shape itself misses; the ray casts and footprint distances then decide exactly. Column
 * queries read the one cell under the point, while Clearance scans all cells its radius touches.
 * The lists hold indices into the layout's primitives, so changing that vector after construction
 * makes them stale.
 */
#include "core/level/layout/PrimitiveIndex.h"

#include <algorithm>
#include <cmath>

#include "core/level/layout/LayoutGeometry.h"

namespace {
// Height from which WalkableSurfaces casts down; with a reach of twice this, it covers heights
// from 10000 to -10000.
constexpr float kSky = 10000.f;
}

PrimitiveIndex::PrimitiveIndex(const MapLayout& layout, float cellSize) : layout_(layout), cell_(cellSize) {
  x0_ = layout.boundsMin.x, z0_ = layout.boundsMin.z;
  // Rounded up so a partial cell at the far edge is kept: 21 m with 4 m cells gives 6. The minimum
  // of 1 keeps the clamps below valid.
  nx_ = std::max(1, int(std::ceil((layout.boundsMax.x - x0_) / cell_)));
  nz_ = std::max(1, int(std::ceil((layout.boundsMax.z - z0_) / cell_)));
  cells_.resize(size_t(nx_) * nz_);
  for (int i = 0; i < int(layout.primitives.size()); ++i) {
    const MapPrimitive& p = layout.primitives[i];
    if (!p.collider || p.trigger) continue;
    eng::Vec3 mn, mx;
    PrimitiveWorldBounds(p, &mn, &mx);
    // Clamping files primitives that stick out of the bounds under the border cells. With x0_ =
    // -10 and 4 m cells, a primitive from x = -3 to 2 goes into columns 1 to 3.
    int cx0 = std::clamp(int(std::floor((mn.x - x0_) / cell_)), 0, nx_ - 1);
    int cx1 = std::clamp(int(std::floor((mx.x - x0_) / cell_)), 0, nx_ - 1);
    int cz0 = std::clamp(int(std::floor((mn.z - z0_) / cell_)), 0, nz_ - 1);
    int cz1 = std::clamp(int(std::floor((mx.z - z0_) / cell_)), 0, nz_ - 1);
    for (int cz = cz0; cz <= cz1; ++cz)
      for (int cx = cx0; cx <= cx1; ++cx) cells_[CellIndex(cx, cz)].push_back(i);
  }
}

const std::vector<int>& PrimitiveIndex::Cell(float x, float z) const {
  // Floor, not a plain cast: just outside the low edge, -0.3 must become -1 and be refused, where
  // a cast would give cell 0.
  int cx = int(std::floor((x - x0_) / cell_)), cz = int(std::floor((z - z0_) / cell_));
  if (cx < 0 || cz < 0 || cx >= nx_ || cz >= nz_) return empty_;
  return cells_[CellIndex(cx, cz)];
}

std::vector<SurfaceHit> PrimitiveIndex::WalkableSurfaces(float x, float z) const {
  std::vector<SurfaceHit> out;
  const eng::Vec3 origin(x, kSky, z), down(0, -1, 0);
  for (int i : Cell(x, z)) {
    const MapPrimitive& p = layout_.primitives[i];
    if (!p.walkable) continue;
    if (auto t = RaycastPrimitive(p, origin, down, 2 * kSky)) out.push_back({kSky - *t, i});
  }
  // Equal heights are ordered by primitive index, since std::sort alone promises no order for
  // ties.
  std::sort(out.begin(), out.end(), [](const SurfaceHit& a, const SurfaceHit& b) {
    return a.y != b.y ? a.y > b.y : a.primitive < b.primitive;
  });
  return out;
}

std::optional<SurfaceHit> PrimitiveIndex::SurfaceBelow(float x, float z, float fromY) const {
  std::optional<SurfaceHit> best;
  const eng::Vec3 origin(x, fromY, z), down(0, -1, 0);
  for (int i : Cell(x, z)) {
    auto t = RaycastPrimitive(layout_.primitives[i], origin, down, 2 * kSky);
    // On equal heights the first hit stays, which is the lowest index because the constructor
    // fills cells in layout order.
    if (t && (!best || fromY - *t > best->y)) best = SurfaceHit{fromY - *t, i};
  }
  return best;
}

bool PrimitiveIndex::Occupied(float x, float y0, float y1, float z) const {
  const eng::Vec3 origin(x, y0, z), up(0, 1, 0);
  for (int i : Cell(x, z))
    if (RaycastPrimitive(layout_.primitives[i], origin, up, y1 - y0)) return true;
  return false;
}

float PrimitiveIndex::Clearance(float x, float z, float y0, float y1, float maxDistance) const {
  // Starting at the limit means maxDistance is returned when nothing is nearer.
  float best = maxDistance;
  int cx0 = std::clamp(int(std::floor((x - maxDistance - x0_) / cell_)), 0, nx_ - 1);
  int cx1 = std::clamp(int(std::floor((x + maxDistance - x0_) / cell_)), 0, nx_ - 1);
  int cz0 = std::clamp(int(std::floor((z - maxDistance - z0_) / cell_)), 0, nz_ - 1);
  int cz1 = std::clamp(int(std::floor((z + maxDistance - z0_) / cell_)), 0, nz_ - 1);
  for (int cz = cz0; cz <= cz1; ++cz)
    for (int cx = cx0; cx <= cx1; ++cx)
      for (int i : cells_[CellIndex(cx, cz)]) {
        const MapPrimitive& p = layout_.primitives[i];
        eng::Vec3 mn, mx;
        PrimitiveWorldBounds(p, &mn, &mx);
        // Skips what lies wholly below or above the band: for 0.5 to 1.7, a kerb with its top at
        // 0.3 is ignored. A primitive listed in several cells is measured again, which does not
        // change the minimum.
        if (mx.y < y0 || mn.y > y1) continue;
        best = std::min(best, FootprintDistance(p, x, z));
      }
  return best;
}
