#pragma once
// A grid maze: a spanning tree of the cells (every cell reachable from every other) carved with
// an iterative depth-first search, then optionally opened further (loops, rooms) so that fights
// are not all dead ends. Deterministic for a seed.
#include <cstdint>
#include <vector>

class MazeGrid {
 public:
  MazeGrid(int cellsX, int cellsZ);

  int CellsX() const { return nx_; }
  int CellsZ() const { return nz_; }
  /// Wall on the +X side of cell (x, z); the outer border (x = CellsX-1) is always walled.
  bool WallEast(int x, int z) const { return east_[Index(x, z)]; }
  /// Wall on the +Z side of cell (x, z); the outer border (z = CellsZ-1) is always walled.
  bool WallNorth(int x, int z) const { return north_[Index(x, z)]; }
  void SetWallEast(int x, int z, bool on) { east_[Index(x, z)] = on; }
  void SetWallNorth(int x, int z, bool on) { north_[Index(x, z)] = on; }

  /// Carves a perfect maze from the seed (every inner wall not on the tree stays).
  void Carve(uint64_t seed);
  /// Removes roughly `fraction` (0..1) of the remaining inner walls, chosen by the seed.
  void OpenLoops(uint64_t seed, float fraction);
  /// Removes every inner wall inside the cell rectangle [x0, x1] × [z0, z1] (clipped).
  void OpenRoom(int x0, int z0, int x1, int z1);
  /// The number of cells reachable from cell (0, 0) through open sides.
  int ReachableFromOrigin() const;

 private:
  int Index(int x, int z) const { return z * nx_ + x; }
  int nx_, nz_;
  std::vector<bool> east_, north_;
};
