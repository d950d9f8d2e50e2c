/*
 * Keeps a maze as two wall flags per cell and opens it by clearing flags. Each inner wall is
 * stored once, on the cell at its lower x or z side, so code looking west or south reads the
 * neighbour's flag. Carve expects the fully walled grid the constructor makes; OpenLoops and
 * OpenRoom then only remove walls, so they cannot cut a connection.
 */
#include "core/level/layout/MazeGenerator.h"

#include <algorithm>
#include <utility>

#include "core/level/layout/LayoutRandom.h"

MazeGrid::MazeGrid(int cellsX, int cellsZ)
    : nx_(std::max(1, cellsX)),
      nz_(std::max(1, cellsZ)),
      east_(size_t(nx_) * nz_, true),
      north_(size_t(nx_) * nz_, true) {}

void MazeGrid::Carve(uint64_t seed) {
  LayoutRandom rng(seed);
  // A cell is marked when pushed, so it enters the stack once and each push removes one wall. A 3
  // x 2 grid has 7 inner walls; 5 go and 2 stay.
  std::vector<bool> visited(size_t(nx_) * nz_, false);
  std::vector<std::pair<int, int>> stack{{0, 0}};
  visited[0] = true;
  while (!stack.empty()) {
    auto [x, z] = stack.back();
    // Unvisited neighbours in a fixed order, then one picked by the seed.
    std::pair<int, int> options[4];
    int n = 0;
    const int dx[4] = {1, -1, 0, 0}, dz[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d) {
      int ax = x + dx[d], az = z + dz[d];
      if (ax < 0 || az < 0 || ax >= nx_ || az >= nz_ || visited[Index(ax, az)]) continue;
      options[n++] = {ax, az};
    }
    // At a dead end, step back along the path until a cell with an unvisited neighbour turns up;
    // the stack empties once all cells are visited.
    if (n == 0) {
      stack.pop_back();
      continue;
    }
    auto [ax, az] = options[rng.Below(n)];
    if (ax > x) SetWallEast(x, z, false);
    // Going from x = 2 to x = 1 clears the east wall of cell 1, which is the same wall.
    if (ax < x) SetWallEast(ax, az, false);
    if (az > z) SetWallNorth(x, z, false);
    if (az < z) SetWallNorth(ax, az, false);
    visited[Index(ax, az)] = true;
    stack.push_back({ax, az});
  }
}

void MazeGrid::OpenLoops(uint64_t seed, float fraction) {
  if (fraction <= 0) return;
  // The changed seed gives a different random stream from Carve's when both get the same seed.
  LayoutRandom rng(seed ^ 0x5DEECE66Dull);
  for (int z = 0; z < nz_; ++z)
    for (int x = 0; x < nx_; ++x) {
      // The draw happens only for a wall still standing, so walls opened earlier shift the later
      // draws: the order of calls affects the result.
      if (x + 1 < nx_ && WallEast(x, z) && rng.Value() < fraction) SetWallEast(x, z, false);
      if (z + 1 < nz_ && WallNorth(x, z) && rng.Value() < fraction) SetWallNorth(x, z, false);
    }
}

void MazeGrid::OpenRoom(int x0, int z0, int x1, int z1) {
  // A rectangle wholly outside or given in reverse ends up with x0 > x1 or z0 > z1, and the loops
  // do nothing.
  x0 = std::max(0, x0), z0 = std::max(0, z0);
  x1 = std::min(nx_ - 1, x1), z1 = std::min(nz_ - 1, z1);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      if (x < x1) SetWallEast(x, z, false);
      if (z < z1) SetWallNorth(x, z, false);
    }
}

// Flood fill over open sides. Cells are marked when queued, so none is counted twice; a fully
// connected maze returns CellsX * CellsZ.
int MazeGrid::ReachableFromOrigin() const {
  std::vector<bool> seen(size_t(nx_) * nz_, false);
  std::vector<std::pair<int, int>> todo{{0, 0}};
  seen[0] = true;
  int count = 0;
  while (!todo.empty()) {
    auto [x, z] = todo.back();
    todo.pop_back();
    ++count;
    auto visit = [&](int ax, int az) {
      if (!seen[Index(ax, az)]) seen[Index(ax, az)] = true, todo.push_back({ax, az});
    };
    if (x + 1 < nx_ && !WallEast(x, z)) visit(x + 1, z);
    if (x > 0 && !WallEast(x - 1, z)) visit(x - 1, z);
    if (z + 1 < nz_ && !WallNorth(x, z)) visit(x, z + 1);
    if (z > 0 && !WallNorth(x, z - 1)) visit(x, z - 1);
  }
  return count;
}
