// Reading map files: faults are reported with the file and the field, expansion is repeatable,
// and the maze generator keeps every cell reachable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/level/layout/MapLayoutLoader.h"
#include "core/level/layout/MazeGenerator.h"
#include "core/level/layout/PrimitiveIndex.h"
#include "core/level/layout/WalkGrid.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// Compares in list order with exact equality, so the same boxes placed in another order, or off by
// one rounding step, count as different. Markers are compared by count alone, and spawn points and
// maze areas not at all.
bool SamePrimitives(const MapLayout& a, const MapLayout& b) {
  if (a.primitives.size() != b.primitives.size() || a.markers.size() != b.markers.size()) return false;
  for (size_t i = 0; i < a.primitives.size(); ++i) {
    const MapPrimitive &p = a.primitives[i], &q = b.primitives[i];
    if (p.shape != q.shape || p.position != q.position || p.rotation != q.rotation || p.size != q.size ||
        !(p.color == q.color) || p.layer != q.layer || p.collider != q.collider || p.tag != q.tag)
      return false;
  }
  return true;
}

// A map file in a temporary resource folder, the real one restored afterwards.
class MapFileTest : public ::testing::Test {
 protected:
  // A fatal failure in here makes gtest skip the test body, so no test runs against the real
  // resource folder by mistake.
  void SetUp() override {
    eng::Log::SetEcho(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "physbox-maps-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why it gets the string's own buffer and
    // why dir_ is copied only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    std::filesystem::create_directories(dir_ + "/Maps");
    eng::Resources::SetRoot(dir_);
  }
  // The resource root outlives the fixture, so it is put back for the tests that follow in the
  // same process. The error_code overload keeps a failed removal from throwing out of the
  // teardown.
  void TearDown() override {
    eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a loader reads it. Opening it truncates, so a second Write for the same type
  // replaces the first. The path comes from MapLayoutResource, so the test looks where the map
  // type says.
  void Write(MapType type, const std::string& text) {
    std::ofstream(dir_ + "/" + MapLayoutResource(type)) << text;
  }
  // A small valid map; `primitives` and `extra` top-level fields are spliced in.
  static std::string Map(const std::string& primitives, const std::string& extra = "",
                         const std::string& spawns = R"([{"position": [0, 0, 0]}])") {
    // The arguments are pasted in as raw JSON. `spawns` and `primitives` must be whole arrays, and
    // `extra` must begin with its own comma because it follows the spawn array directly. The
    // bounds of -50 to 50 in x and z decide which positions the cases may use.
    return R"({"name": "Test", "sky": "Cloud", "fog": {"color": "#ffffff", "start": 10, "end": 100},
      "ambient": [0.5, 0.5, 0.5], "light": {"on": true, "intensity": 1, "direction": [50, -30, 0]},
      "bounds": {"min": [-50, -10, -50], "max": [50, 50, 50]}, "palette": {"grass": "#40a040"},
      "spawnPoints": )" + spawns + extra + R"(, "primitives": )" + primitives + "}";
  }
  std::string dir_;
};

// Centred at y -0.5 and 1 high, the floor has its top at y 0, where the default spawn point
// stands. Its 90 units reach from -45 to 45, inside the bounds, and "grass" is the one palette
// colour that Map defines.
constexpr const char* kFloor = R"({"shape": "box", "position": [0, -0.5, 0], "size": [90, 1, 90], "color": "grass", "layer": "Ground"})";

TEST_F(MapFileTest, FaultsNameTheFileAndTheField) {
  // `text` is the whole file and `message` only has to occur somewhere in the error, which lets
  // the recursive prefab case ask for "too deeply" without spelling out a path.
  struct Case {
    std::string text, message;
  } cases[] = {
      {Map(std::string("[") + kFloor + R"(, {"shape": "box", "position": [0, 1, 0], "size": [1, 2], "color": "grass"}])"),
       "Maps/Desert.json: primitives[1].size: expected 3 numbers"},
      {Map(R"([{"shape": "box", "position": [0, 1, 0], "size": [1, 1, 1]}])"), "Maps/Desert.json: primitives[0].color: missing"},
      {Map(R"([{"shape": "box", "position": [0, 1, 0], "size": [1, 1, 1], "color": "lava"}])"),
       "Maps/Desert.json: primitives[0].color: unknown palette colour 'lava'"},
      {Map(R"([{"shape": "blob", "position": [0, 1, 0], "size": [1, 1, 1], "color": "grass"}])"),
       "Maps/Desert.json: primitives[0].shape: unknown shape 'blob'"},
      {Map(R"([{"shape": "box", "position": [0, 1, 0], "size": [1, 0, 1], "color": "grass"}])"),
       "Maps/Desert.json: primitives[0].size: sizes must be greater than 0"},
      {Map(R"([{"shape": "box", "position": [0, 1, 0], "size": [1, 1, 1], "color": "grass", "colour": "grass"}])"),
       "Maps/Desert.json: primitives[0].colour: unknown field"},
      {Map(R"([{"generate": "repeat", "count": 3, "step": [1, 0, 0], "item": {"shape": "box", "position": [0, 0, 0], "size": [1, 1, 1]}}])"),
       "Maps/Desert.json: primitives[0].item.color: missing"},
      {Map(R"([{"use": "hut"}])"), "Maps/Desert.json: primitives[0].use: unknown prefab 'hut'"},
      {Map(R"([{"use": "a"}])", R"(, "prefabs": {"a": [{"use": "a"}]})"), "too deeply"},
      {Map(R"([{"generate": "maze", "seed": 1, "cells": [4, 4], "cellSize": 3, "origin": [0, 0, 0]}])"),
       "Maps/Desert.json: primitives[0].wallHeight: missing"},
      {Map(std::string("[") + kFloor + "]", "", R"([{"position": [0, 0, 80]}])"),
       "Maps/Desert.json: spawnPoints[0].position: outside the bounds"},
      {Map(std::string("[") + kFloor + "]", "", "[]"), "Maps/Desert.json: spawnPoints: this map needs at least 1"},
      {R"({"name": "Test", "sky": "Cloud",)", "Maps/Desert.json: not valid JSON"},
      {"[1, 2]", "Maps/Desert.json: (top level): expected an object"},
      // Figures out of range are refused before anything is converted or allocated.
      {Map(R"([{"generate": "fence", "points": [[0, 0], [90000000, 0]], "color": "grass"}])"),
       "Maps/Desert.json: primitives[0]: more than 6000 primitives"},
      {Map(R"([{"generate": "repeat", "count": [1e30, 1, 1], "step": [1, 0, 0], "item": )" + std::string(kFloor) + "}]"),
       "Maps/Desert.json: primitives[0].count: expected 1 to 10000 copies"},
      {Map(R"([{"generate": "maze", "seed": 1, "cells": [1e30, 4], "cellSize": 3, "wallHeight": 3, "origin": [0, 0, 0]}])"),
       "Maps/Desert.json: primitives[0].cells: expected two whole numbers from 1 to 200"},
      {Map(R"([{"generate": "fence", "points": [[1e300, 0], [0, 0]], "color": "grass"}])"),
       "Maps/Desert.json: primitives[0].points[0]: expected 2 numbers"},
      {Map(R"([{"shape": "box", "position": [1e300, 0, 0], "size": [1, 1, 1], "color": "grass"}])"),
       "Maps/Desert.json: primitives[0].position: expected 3 numbers"},
      {Map(R"([{"generate": "scatter", "seed": 99999999999, "count": 1, "area": {"min": [0, 0], "max": [1, 1]}, "item": )" +
           std::string(kFloor) + "}]"),
       "Maps/Desert.json: primitives[0].seed: whole number out of range"},
  };
  // Each pass overwrites Desert.json and starts with a fresh error string, so a message left by
  // one case cannot satisfy the next. The EXPECT checks let the remaining cases run after a
  // mismatch.
  for (const Case& c : cases) {
    Write(MapType::Desert, c.text);
    std::string error;
    EXPECT_FALSE(LoadMapLayout(MapType::Desert, &error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
  std::string error;
  // No Farm file was written to this folder, so the load meets a missing file. Here the whole
  // message must match.
  EXPECT_FALSE(LoadMapLayout(MapType::Farm, &error));
  EXPECT_EQ(error, "Maps/Farm.json: missing or unreadable");
}

TEST_F(MapFileTest, PropHuntNeedsBothSides) {
  // Map's default spawn list has one entry, which is enough for Desert but one short for PropHunt.
  Write(MapType::PropHunt, Map(std::string("[") + kFloor + "]"));
  std::string error;
  EXPECT_FALSE(LoadMapLayout(MapType::PropHunt, &error));
  EXPECT_EQ(error, "Maps/PropHunt.json: spawnPoints: this map needs at least 2");
}

TEST_F(MapFileTest, GeneratorsExpandIntoPlacedPrimitives) {
  // Expansion keeps the order of the list: the floor is primitive 0, the single post 1, then come
  // the repeated posts and the room's walls. The indexed checks below rely on that.
  Write(MapType::FlatGrass,
        Map(std::string("[") + kFloor + R"(,
      {"use": "post", "position": [10, 0, 0], "yaw": 90},
      {"generate": "repeat", "count": [2, 1, 3], "step": [4, 0, 5], "item": {"use": "post", "position": [-20, 0, -20]}},
      {"generate": "room", "position": [20, 0, 20], "size": [6, 3, 6], "color": "grass", "doors": [{"side": "south", "width": 2}]}])",
            R"(, "prefabs": {"post": [{"shape": "box", "position": [0, 1, 1], "size": [0.5, 2, 0.5], "color": "#ff0000"},
                                     {"marker": "Flag", "position": [0, 2, 1]}]})"));
  std::string error;
  auto L = LoadMapLayout(MapType::FlatGrass, &error);
  ASSERT_TRUE(L) << error;
  // The prefab turned by 90 degrees: its local +Z offset points along +X.
  const MapPrimitive& post = L->primitives[1];
  // The box sits at (0, 1, 1) in the prefab. The turn carries its z offset of 1 over to x, giving
  // 10 + 1 = 11, and leaves z at 0.
  EXPECT_NEAR(post.position.x, 11, 1e-4);
  EXPECT_NEAR(post.position.z, 0, 1e-4);
  EXPECT_NEAR(post.rotation.y, 90, 1e-4);
  EXPECT_EQ(post.color, eng::Color(1, 0, 0, 1));
  // One flag comes from the single post and 2 * 1 * 3 = 6 from the repeat.
  ASSERT_EQ(L->MarkersNamed("Flag").size(), 7u);
  // x is -20 + 1 * 4 = -16. z is -20 + 2 * 5 = -10, plus the marker's own offset of 1 in the
  // unturned prefab, which makes -9.
  EXPECT_NEAR(L->MarkersNamed("Flag").back().position.x, -16, 1e-4);  // last copy: ix 1, iz 2
  EXPECT_NEAR(L->MarkersNamed("Flag").back().position.z, -9, 1e-4);
  // The room leaves its door open: a ray along the south wall's line at waist height meets
  // a wall piece on either side of the gap but not in it.
  PrimitiveIndex index(*L);
  // The room is 6 deep around z 20, so its south side lies at z 17, and 17.1 falls within the
  // wall. The door is 2 wide around x 20, leaving 19 to 21 open, while 18 and 22 hit the pieces
  // beside it.
  EXPECT_FALSE(index.Occupied(20, 0.5f, 1.5f, 17.1f));
  EXPECT_TRUE(index.Occupied(18, 0.5f, 1.5f, 17.1f));
  EXPECT_TRUE(index.Occupied(22, 0.5f, 1.5f, 17.1f));
}

TEST(MazeGrid, EveryCellIsReachableWhateverTheSeed) {
  for (uint64_t seed : {1ull, 2ull, 99ull, 123456789ull}) {
    // The sizes include the edge cases: a single cell with nothing to open, and a strip one cell
    // wide where each inner wall has to go.
    for (auto [nx, nz] : {std::pair{1, 1}, {1, 9}, {7, 3}, {25, 25}}) {
      MazeGrid grid(nx, nz);
      grid.Carve(seed);
      EXPECT_EQ(grid.ReachableFromOrigin(), nx * nz) << seed << " " << nx << "x" << nz;
      // A perfect maze has exactly cells - 1 openings: nothing was opened twice.
      int open = 0;
      // Looking only east and north counts each inner wall once, and the bounds tests leave out
      // the outer walls.
      for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) open += (x + 1 < nx && !grid.WallEast(x, z)) + (z + 1 < nz && !grid.WallNorth(x, z));
      // Together with full reachability this count rules out loops, leaving one route between any
      // two cells. A 7 by 3 grid must have 20 openings.
      EXPECT_EQ(open, nx * nz - 1);
    }
  }
}

TEST(GeneratedMazeMap, IsDeterministicAndEveryCellCanBeWalkedTo) {
  eng::Log::SetEcho(false);
  // This test has no fixture to set the root, so it points at the project's own resources itself.
  eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
  std::string error;
  auto a = LoadMapLayout(MapType::GeneratedMaze, &error);
  ASSERT_TRUE(a) << error;
  // The second load expands the same file again, so any randomness not drawn from the seed in the
  // file would show up as a difference.
  auto b = LoadMapLayout(MapType::GeneratedMaze, &error);
  ASSERT_TRUE(b) << error;
  EXPECT_TRUE(SamePrimitives(*a, *b));
  ASSERT_EQ(a->mazes.size(), 1u);

  // Walked on the generated boxes themselves: every cell centre joins the spawn's region.
  PrimitiveIndex index(*a);
  WalkGrid::Options opt;
  opt.step = 0.5f;
  WalkGrid grid(index, opt);
  int spawn = grid.NodeNear(a->spawnPoints[0].position);
  // The node is used as an index below, so a negative result has to stop the test here.
  ASSERT_GE(spawn, 0);
  const MapMazeArea& maze = a->mazes[0];
  int unreachable = 0;
  for (int z = 0; z < maze.cellsZ; ++z)
    for (int x = 0; x < maze.cellsX; ++x) {
      // The shift of 0.25 is half the grid step of 0.5 set above.
      int n = grid.NodeNear(maze.CellCentre(x, z) + eng::Vec3(0.25f, 0, 0.25f));
      // The test for a negative node comes first because it also guards the index after it. Each
      // failing cell adds 1, so the final figure tells how many are cut off.
      unreachable += n < 0 || grid.Nodes()[n].region != grid.Nodes()[spawn].region;
    }
  EXPECT_EQ(unreachable, 0);
  // And the walls do block: the outside of the maze is not reachable from inside.
  int outside = grid.NodeNear(maze.origin + eng::Vec3(-5.25f, -1, -5.25f));
  // Without a node out there the region comparison would index with a negative number and say
  // nothing about the walls.
  ASSERT_GE(outside, 0);
  EXPECT_NE(grid.Nodes()[outside].region, grid.Nodes()[spawn].region);
}

TEST_F(MapFileTest, TheMazeSeedDecidesTheWalls) {
  auto mazeMap = [&](int seed) {
    // Eight cells of 4 span 32 units, from -16 to 16. The spawn at -14 is the centre of the first
    // cell, half a cell in from the origin.
    return Map(R"([{"generate": "maze", "seed": )" + std::to_string(seed) +
               R"(, "cells": [8, 8], "cellSize": 4, "origin": [-16, 0, -16], "wallHeight": 3, "wallColor": "grass", "floorColor": "grass"}])",
               "", R"([{"position": [-14, 0, -14]}])");
  };
  std::string error;
  Write(MapType::GeneratedMaze, mazeMap(5));
  auto a = LoadMapLayout(MapType::GeneratedMaze, &error);
  Write(MapType::GeneratedMaze, mazeMap(6));
  auto b = LoadMapLayout(MapType::GeneratedMaze, &error);
  // Seed 5 returns after seed 6 has been loaded from the same path. A layout kept from an earlier
  // load, or generator state carried over, would break one of the two comparisons below.
  Write(MapType::GeneratedMaze, mazeMap(5));
  auto c = LoadMapLayout(MapType::GeneratedMaze, &error);
  ASSERT_TRUE(a && b && c) << error;
  EXPECT_FALSE(SamePrimitives(*a, *b));
  EXPECT_TRUE(SamePrimitives(*a, *c));
}

}  // namespace
