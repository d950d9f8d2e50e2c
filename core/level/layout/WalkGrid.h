#pragma once
// A coarse walkability sampling of a map, independent of the navigation library: a grid of
// columns, each holding the walkable surfaces with head room above them, linked to neighbouring
// surfaces a character could step to. Connected regions show which places can reach which, so
// authored maps can be checked (no trapped spawn, every maze cell reachable) and far-apart
// walkable points picked for walking tests.
#include <vector>

#include "core/level/layout/PrimitiveIndex.h"

class WalkGrid {
 public:
  struct Options {
    float step = 1.f;       ///< column spacing
    float climb = 0.45f;    ///< largest height difference between neighbouring surfaces
    float headroom = 1.7f;  ///< free height a standing character needs
  };
  struct Node {
    eng::Vec3 position;  ///< on the surface
    int region = -1;     ///< connected-region number, from 0
  };

  WalkGrid(const PrimitiveIndex& index, Options options);

  const std::vector<Node>& Nodes() const { return nodes_; }
  /// The node of the column under `feet` whose surface is nearest `feet` within `tolerance`
  /// vertically, or -1.
  int NodeNear(const eng::Vec3& feet, float tolerance = 0.6f) const;
  /// The number of nodes in a region.
  int RegionSize(int region) const { return region >= 0 && region < int(sizes_.size()) ? sizes_[region] : 0; }

 private:
  int Find(int a);
  bool Open(float x, float y, float z) const;

  const PrimitiveIndex& index_;
  Options opt_;
  float x0_, z0_;
  int nx_, nz_;
  std::vector<Node> nodes_;
  std::vector<int> columnStart_;  // nodes of column c are [columnStart_[c], columnStart_[c+1])
  std::vector<int> parent_;
  std::vector<int> sizes_;
};
