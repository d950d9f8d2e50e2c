/*
 * Samples a map's floors on a regular grid and groups the samples into connected regions. The
 * constructor does all the work in order: it collects nodes column by column, joins neighbouring
 * columns with a union-find, then numbers the resulting groups. Later queries only read the
 * finished arrays. Nodes of a column lie next to each other, highest first, and both the linking
 * and NodeNear rely on columnStart_ to find them.
 */
#include "core/level/layout/WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

WalkGrid::WalkGrid(const PrimitiveIndex& index, Options options) : index_(index), opt_(options) {
  const MapLayout& L = index.Layout();
  x0_ = L.boundsMin.x, z0_ = L.boundsMin.z;
  // Rounds down, so a partial column at the far edge is left out: 10.5 m at step 1 gives 10
  // columns.
  nx_ = std::max(1, int((L.boundsMax.x - x0_) / opt_.step));
  nz_ = std::max(1, int((L.boundsMax.z - z0_) / opt_.step));
  columnStart_.reserve(size_t(nx_) * nz_ + 1);
  for (int iz = 0; iz < nz_; ++iz)
    for (int ix = 0; ix < nx_; ++ix) {
      columnStart_.push_back(int(nodes_.size()));
      float x = x0_ + (ix + 0.5f) * opt_.step, z = z0_ + (iz + 0.5f) * opt_.step;
      float last = 1e9f;
      for (const SurfaceHit& s : index_.WalkableSurfaces(x, z)) {
        // Compared with the last surface kept, not the one just above: of 3.00, 2.97 and 2.94 the
        // middle one is dropped and the last stays.
        if (last - s.y < 0.05f) continue;  // touching floors count once
        last = s.y;
        if (s.y < L.boundsMin.y || s.y > L.boundsMax.y) continue;
        if (Open(x, s.y, z)) nodes_.push_back({eng::Vec3(x, s.y, z), -1});
      }
    }
  // The closing entry lets the last column be read as [c], [c + 1] like the others.
  columnStart_.push_back(int(nodes_.size()));

  parent_.resize(nodes_.size());
  std::iota(parent_.begin(), parent_.end(), 0);
  auto link = [&](int ca, int cb) {
    for (int a = columnStart_[ca]; a < columnStart_[ca + 1]; ++a)
      for (int b = columnStart_[cb]; b < columnStart_[cb + 1]; ++b) {
        const eng::Vec3 &pa = nodes_[a].position, &pb = nodes_[b].position;
        if (std::fabs(pa.y - pb.y) > opt_.climb) continue;
        eng::Vec3 mid = (pa + pb) * 0.5f;
        float y = std::max(pa.y, pb.y) + 0.3f;
        // Checks head room halfway between the columns, to catch a wall standing between two open
        // points. For floors at 0 and 0.4 with 1.7 m head room, the segment runs from 0.7 to 2.1.
        if (index_.Occupied(mid.x, y, y + opt_.headroom - 0.3f, mid.z)) continue;
        parent_[Find(a)] = Find(b);
      }
  };
  for (int iz = 0; iz < nz_; ++iz)
    for (int ix = 0; ix < nx_; ++ix) {
      int c = iz * nx_ + ix;
      // Links go only to +X and +Z; joining works both ways, so this covers all four sides.
      // Diagonal neighbours are not linked directly.
      if (ix + 1 < nx_) link(c, c + 1);
      if (iz + 1 < nz_) link(c, c + nx_);
    }
  // Number the regions in node order so the numbering is stable.
  std::vector<int> regionOfRoot(nodes_.size(), -1);
  for (int i = 0; i < int(nodes_.size()); ++i) {
    int r = Find(i);
    if (regionOfRoot[r] < 0) regionOfRoot[r] = int(sizes_.size()), sizes_.push_back(0);
    nodes_[i].region = regionOfRoot[r];
    ++sizes_[nodes_[i].region];
  }
}

// Returns the root of a's group, pointing nodes at their grandparents on the way so later lookups
// are shorter.
int WalkGrid::Find(int a) {
  while (parent_[a] != a) a = parent_[a] = parent_[parent_[a]];
  return a;
}

bool WalkGrid::Open(float x, float y, float z) const {
  // Starts climb above the surface, so the floor itself and low obstacles do not count: with the
  // defaults, 0.45 to 1.7 m is tested.
  return !index_.Occupied(x, y + opt_.climb, y + opt_.headroom, z);
}

int WalkGrid::NodeNear(const eng::Vec3& feet, float tolerance) const {
  int ix = int(std::floor((feet.x - x0_) / opt_.step)), iz = int(std::floor((feet.z - z0_) / opt_.step));
  if (ix < 0 || iz < 0 || ix >= nx_ || iz >= nz_) return -1;
  int c = iz * nx_ + ix, best = -1;
  float bestDy = tolerance;
  for (int i = columnStart_[c]; i < columnStart_[c + 1]; ++i) {
    float dy = std::fabs(nodes_[i].position.y - feet.y);
    // The tolerance is inclusive, and a tie goes to the later, lower node: for feet at 1.0 between
    // floors at 1.5 and 0.5, the one at 0.5 is returned.
    if (dy <= bestDy) best = i, bestDy = dy;
  }
  return best;
}
