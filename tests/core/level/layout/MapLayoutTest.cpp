// The ten authored maps: each loads, is a playable place (spawn points on walkable ground, clear
// of walls, inside the bounds, joined to the rest of the map) and matches its mode's needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/level/layout/LayoutQueries.h"
#include "core/level/layout/MapLayoutLoader.h"
#include "core/level/layout/PrimitiveIndex.h"
#include "core/level/layout/TopDownRender.h"
#include "core/level/layout/WalkGrid.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// Each test runs once per map on a freshly loaded layout. When loading fails, the assertion in
// SetUp skips the test body, so the tests may use layout_ without checking it.
class MapLayoutTest : public ::testing::TestWithParam<MapType> {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
    std::string error;
    auto loaded = LoadMapLayout(GetParam(), &error);
    ASSERT_TRUE(loaded) << error;
    layout_ = std::move(*loaded);
  }
  MapLayout layout_;
};

// gtest appends this to the test name, so a failure names the map instead of a parameter index.
std::string MapName(const ::testing::TestParamInfo<MapType>& info) { return eng::EnumName(info.param); }

TEST_P(MapLayoutTest, SpawnPointsStandOnOpenWalkableGround) {
  EXPECT_GE(layout_.spawnPoints.size(), GetParam() == MapType::PropHunt ? 2u : 1u);
  PrimitiveIndex index(layout_);
  WalkGrid grid(index, WalkGrid::Options{});
  for (size_t i = 0; i < layout_.spawnPoints.size(); ++i) {
    const eng::Vec3 p = layout_.spawnPoints[i].position;
    SCOPED_TRACE("spawn point " + std::to_string(i) + " at " + eng::ToString(p));
    EXPECT_TRUE(layout_.InBounds(p));
    auto ground = ProbeGround(layout_, p);
    ASSERT_TRUE(ground);
    EXPECT_TRUE(ground->walkable);
    // Together with the next check this allows a height from 0.05 below the ground to 0.5 above
    // it. Over ground at y 0, a spawn at 0.3 passes and one at 0.6 fails.
    EXPECT_LE(p.y - ground->y, 0.5f) << "floats above the floor";
    EXPECT_GE(p.y - ground->y, -0.05f) << "sunk into the floor";
    EXPECT_GE(BodyClearance(layout_, p), 1.5f) << "too close to a wall";
    // Not trapped: the spawn's ground joins a large walkable area.
    int node = grid.NodeNear(p);
    ASSERT_GE(node, 0);
    // A spawn on a ledge or in a sealed room could pass the checks above and still belong to a
    // tiny region.
    EXPECT_GE(grid.RegionSize(grid.Nodes()[node].region), 400);
  }
}

TEST_P(MapLayoutTest, MarkersAndPrimitivesLieInsideTheBounds) {
  for (const MapMarker& m : layout_.markers) EXPECT_TRUE(layout_.InBounds(m.position)) << m.name;
  // The limit applies after generators and prefabs are expanded, so raising a repeat count in a
  // map file can exceed it.
  EXPECT_LE(layout_.primitives.size(), GetParam() == MapType::BigCity ? 3000u : 1500u);
  int walkable = 0;
  for (const MapPrimitive& p : layout_.primitives) {
    // Only the centre is tested, so a large box may still reach past the bounds.
    EXPECT_TRUE(layout_.InBounds(p.position)) << eng::ToString(p.position);
    walkable += p.walkable;
  }
  EXPECT_GT(walkable, 0);
}

TEST_P(MapLayoutTest, FarWalkablePointsAreFarApartOnWalkableGround) {
  auto pairs = FarWalkablePoints(layout_);
  ASSERT_EQ(pairs.size(), 2u);
  eng::Vec3 extent = layout_.boundsMax - layout_.boundsMin;
  for (auto& [a, b] : pairs) {
    // The limit scales with the map: on one of 100 by 60 the two points must be more than 12
    // apart.
    EXPECT_GT(glm::distance(a, b), 0.2f * std::min(extent.x, extent.z)) << eng::ToString(a) << " " << eng::ToString(b);
    for (const eng::Vec3& p : {a, b}) {
      auto ground = ProbeGround(layout_, p);
      ASSERT_TRUE(ground);
      EXPECT_TRUE(ground->walkable);
      EXPECT_GE(BodyClearance(layout_, p), 1.f);
    }
  }
}

TEST_P(MapLayoutTest, PlanShowsTheMapAndItsSpawnPoints) {
  eng::Image plan = RenderTopDown(layout_, 512);
  ASSERT_EQ(plan.Width(), 512);
  // The picture is written only when the variable is set, and the checks below don't depend on it.
  if (const char* dir = std::getenv("PB_MAP_PREVIEW_DIR"))
    WritePpm(plan, std::string(dir) + "/" + eng::EnumName(GetParam()) + ".ppm");
  // Reading the colour back from a one-pixel image puts it through the same storage as the plan,
  // so exact comparison works.
  const eng::Color bg = eng::Image(1, 1, kPlanBackground).GetPixel(0, 0);
  int background = 0;
  // Every fourth pixel both ways gives 128 * 128 = 16384 samples, of which fewer than 8192 may be
  // background.
  for (int y = 0; y < 512; y += 4)
    for (int x = 0; x < 512; x += 4) background += plan.GetPixel(x, y) == bg;
  EXPECT_LT(background, 128 * 128 / 2) << "most of the plan is empty";
  // Spawn points are drawn in red over whatever stands there.
  const eng::Vec3 mn = layout_.boundsMin, mx = layout_.boundsMax;
  const float extent = std::max(mx.x - mn.x, mx.z - mn.z);
  const eng::Vec3 s = layout_.spawnPoints[0].position;
  // The longer side fills the 512 pixels and the map's centre lands on 256. Rows grow downwards
  // while z grows upwards, hence the minus sign. With bounds of -50 to 50, a spawn at x 25, z 25
  // is at column 384, row 128.
  int px = int((s.x - (mn.x + mx.x) / 2) / extent * 512 + 256), py = int(-(s.z - (mn.z + mx.z) / 2) / extent * 512 + 256);
  EXPECT_EQ(plan.GetPixel(px, py), eng::Color(1, 0, 0, 1));
}

// A map is checked only if it is listed here, so a new MapType has to be added by hand.
INSTANTIATE_TEST_SUITE_P(AllMaps, MapLayoutTest,
                         ::testing::Values(MapType::BigCity, MapType::FlatGrass, MapType::GeneratedMaze,
                                           MapType::HotelPortals, MapType::GiantPits, MapType::TheBackroom,
                                           MapType::PropHunt, MapType::Desert, MapType::Farm, MapType::Winter),
                         MapName);

}  // namespace
