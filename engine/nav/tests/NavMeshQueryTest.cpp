// Building navigation data and asking it questions: nearest points, paths, the registry.
#include <cmath>

#include "NavTestScene.h"

namespace eng::navtest {
namespace {

// Distance from p to the box footprint (XZ), negative inside.
bool InsideFootprint(const Vec3& p, const Vec3& c, const Vec3& h) {
  return std::fabs(p.x - c.x) < h.x && std::fabs(p.z - c.z) < h.z;
}

class NavQueryTest : public NavTest {};

TEST_F(NavQueryTest, PathGoesAroundASolidBox) {
  NavGeometry g = Ground(40);
  const Vec3 boxC(0, 1, 0), boxH(2, 1, 6);
  g.AddBox(boxC, boxH);
  NavMesh::AddNavMeshData(BuildOrFail(g));
  const Vec3 from(-8, 0, 0), to(8, 0, 0);
  NavMeshPath path = NavMesh::CalculatePath(from, to);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  for (const Vec3& c : path.corners) EXPECT_FALSE(InsideFootprint(c, boxC, boxH)) << ToString(c);
  // Every segment midpoint stays clear of the box too.
  for (size_t i = 1; i < path.corners.size(); ++i)
    EXPECT_FALSE(InsideFootprint((path.corners[i - 1] + path.corners[i]) * 0.5f, boxC, boxH));
  EXPECT_GT(path.Length(), glm::distance(from, to) + 1.0f);
  EXPECT_LT(glm::distance(path.corners.front(), from), 0.1f);
  EXPECT_LT(glm::distance(path.corners.back(), to), 0.1f);
}

TEST_F(NavQueryTest, MarkedVolumeIsAvoidedWithAgentClearance) {
  NavGeometry g = Ground(40);
  const Vec3 c(0, 0, 0), h(2, 1, 6);
  g.MarkBox(c, h, QuatFromEuler({0, 30, 0}));  // turned about Y
  NavMesh::AddNavMeshData(BuildOrFail(g));
  EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0, 0, 0), 0.5f));
  NavMeshPath path = NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_GT(path.Length(), 16.5f);
  // No corner lies inside the turned box grown by the agent radius minus a cell.
  const Quat inv = glm::inverse(QuatFromEuler({0, 30, 0}));
  for (const Vec3& p : path.corners) {
    Vec3 local = inv * (p - c);
    EXPECT_FALSE(std::fabs(local.x) < h.x + 0.2f && std::fabs(local.z) < h.z + 0.2f) << ToString(p);
  }
}

TEST_F(NavQueryTest, AreaCostsAndMasksSteerQueries) {
  NavGeometry g = Ground(40);
  constexpr int kMud = 2;
  g.MarkBox({0, 0, 0}, {3, 1, 8}, Quat(1, 0, 0, 0), kMud);  // a strip of mud across the way
  NavMesh::AddNavMeshData(BuildOrFail(g));
  auto inMud = NavMesh::SamplePosition({0, 0, 0}, 0.5f);
  ASSERT_TRUE(inMud);
  EXPECT_EQ(inMud->area, kMud);
  // Asking for plain ground only finds the edge of the strip.
  auto ground = NavMesh::SamplePosition({0, 0, 0}, 5.0f, 1u << kNavAreaWalkable);
  ASSERT_TRUE(ground);
  EXPECT_GT(std::fabs(ground->position.x), 2.5f);

  const Vec3 from(-8, 0, 0), to(8, 0, 0);
  const float cheap = NavMesh::CalculatePath(from, to).Length();
  EXPECT_NEAR(cheap, 16.0f, 0.5f);
  NavMesh::SetAreaCost(kMud, 20);
  NavMeshPath around = NavMesh::CalculatePath(from, to);
  EXPECT_EQ(around.status, NavPathStatus::Complete);
  EXPECT_GT(around.Length(), cheap + 4.0f);  // walks round the strip's end instead
  EXPECT_EQ(NavMesh::CalculatePath(from, to, 1u << kNavAreaWalkable).status, NavPathStatus::Complete);
}

TEST_F(NavQueryTest, UnreachableGoalGivesPartialPathToNearestPoint) {
  // Two islands with a gap wider than any step.
  NavGeometry g;
  g.AddQuad({-10, 0, 0}, {10, 10});
  g.AddQuad({10, 0, 0}, {10, 10});
  NavMesh::AddNavMeshData(BuildOrFail(g));
  NavMeshPath path = NavMesh::CalculatePath({-12, 0, 0}, {12, 0, 0});
  ASSERT_EQ(path.status, NavPathStatus::Partial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_LT(path.corners.back().x, -4.0f);  // ends at the near edge of its own island
  EXPECT_GT(path.corners.back().x, -6.0f);
}

TEST_F(NavQueryTest, EndsOffTheMeshOrNoDataGiveInvalidPath) {
  EXPECT_EQ(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}).status, NavPathStatus::Invalid);
  NavMesh::AddNavMeshData(BuildOrFail(Ground(20)));
  NavMeshPath far = NavMesh::CalculatePath({0, 0, 0}, {0, 0, 100});
  EXPECT_EQ(far.status, NavPathStatus::Invalid);
  EXPECT_TRUE(far.corners.empty());
  EXPECT_EQ(NavMesh::CalculatePath({0, 50, 0}, {1, 0, 0}).status, NavPathStatus::Invalid);
}

TEST_F(NavQueryTest, SamplePositionRespectsMaxDistance) {
  NavMesh::AddNavMeshData(BuildOrFail(Ground(20)));  // walkable to about +-9.5 after the radius
  struct Case {
    Vec3 point;
    float maxDistance;
    bool found;
  };
  const Case cases[] = {
      {{0, 0, 0}, 0.1f, true},     // on the mesh
      {{0, 3, 0}, 3.5f, true},     // above, within reach
      {{0, 3, 0}, 2.5f, false},    // above, out of reach
      {{12, 0, 0}, 3.0f, true},    // beside the edge
      {{12, 0, 0}, 2.0f, false},
      {{12, 2, 12}, 4.0f, false},  // box test would pass, the sphere does not
      {{0, -4, 0}, 4.5f, true},    // below
  };
  for (const Case& c : cases) {
    auto hit = NavMesh::SamplePosition(c.point, c.maxDistance);
    EXPECT_EQ(hit.has_value(), c.found) << ToString(c.point) << " within " << c.maxDistance;
    if (hit) {
      EXPECT_LE(hit->distance, c.maxDistance);
      EXPECT_NEAR(hit->distance, glm::distance(hit->position, c.point), 1e-4f);
      EXPECT_NEAR(hit->position.y, 0.0f, 0.25f);
    }
  }
}

TEST_F(NavQueryTest, LastAddedDataIsInUseAndRemovalFallsBack) {
  NavGeometry a = Ground(10);
  NavGeometry b;
  b.AddQuad({100, 5, 0}, {10, 10});
  NavMeshDataHandle ha = NavMesh::AddNavMeshData(BuildOrFail(a));
  NavMeshDataHandle hb = NavMesh::AddNavMeshData(BuildOrFail(b));
  EXPECT_EQ(NavMesh::ActiveHandle(), hb);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1));
  EXPECT_TRUE(NavMesh::SamplePosition({100, 5, 0}, 1));
  EXPECT_TRUE(NavMesh::RemoveNavMeshData(hb));
  EXPECT_FALSE(NavMesh::RemoveNavMeshData(hb));  // twice is harmless
  EXPECT_EQ(NavMesh::ActiveHandle(), ha);
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 1));
  EXPECT_TRUE(NavMesh::RemoveNavMeshData(ha));
  EXPECT_TRUE(NavMesh::ActiveHandle().IsNone());
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1));
  EXPECT_TRUE(NavMesh::AddNavMeshData(nullptr).IsNone());
}

TEST_F(NavQueryTest, BuildRejectsBadInput) {
  EXPECT_FALSE(NavMeshBuilder::Build(NavGeometry{}));
  NavBuildSettings bad;
  bad.cellSize = 0;
  EXPECT_FALSE(NavMeshBuilder::Build(Ground(10), bad));
  NavGeometry wall;  // only a vertical face: nothing to stand on
  wall.AddQuad({0, 0, 0}, {10, 10}, QuatFromEuler({90, 0, 0}));
  NavBuildResult r = NavMeshBuilder::Build(wall);
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(NavQueryTest, LargeMapIsTiledAndPathsCrossTiles) {
  NavBuildSettings s;
  s.cellSize = 0.5f;
  auto data = BuildOrFail(Ground(400), s);
  ASSERT_TRUE(data);
  EXPECT_GT(data->TileCount(), 100);
  NavMesh::AddNavMeshData(data);
  NavMeshPath path = NavMesh::CalculatePath({-190, 0, -190}, {190, 0, 190});
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_NEAR(path.Length(), glm::distance(Vec3(-190, 0, -190), Vec3(190, 0, 190)), 1.0f);
}

TEST_F(NavQueryTest, StepsWithinClimbAreWalkedAndWallsAreNot) {
  NavGeometry g = Ground(30);
  g.AddBox({0, 0.15f, 0}, {3, 0.15f, 3});   // a 0.3 step: climbable
  g.AddBox({10, 0.5f, 0}, {3, 0.5f, 3});    // a 1.0 ledge: not
  NavMesh::AddNavMeshData(BuildOrFail(g));
  NavMeshPath up = NavMesh::CalculatePath({-10, 0, 0}, {0, 0.3f, 0});
  ASSERT_EQ(up.status, NavPathStatus::Complete);
  EXPECT_GT(up.corners.back().y, 0.15f);  // ends on top of the step, not on the ground under it
  EXPECT_EQ(NavMesh::CalculatePath({-10, 0, 0}, {10, 1.0f, 0}).status, NavPathStatus::Partial);
}

}  // namespace
}  // namespace eng::navtest
