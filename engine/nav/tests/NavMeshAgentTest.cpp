// Agents walking in the scene's crowd: arriving, braking, turning, time-sliced path requests,
// losing and regaining the mesh, warps and outside moves.
#include <cmath>
#include <limits>

#include "NavTestScene.h"
#include "engine/core/Random.h"

namespace eng::navtest {
namespace {

// Spawns agents on a 40 by 40 ground with a box in the middle, gives them destinations, ticks the
// scene at 1/60 s and checks what the agents report and where their transforms end up. Navigation
// data sits in a registry outside the scene, so it must exist before agents spawn and it outlives
// a scene that a test replaces. Distances are mostly taken in XZ, because the mesh surface may lie
// slightly off the ground's height.
float Horizontal(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

class NavAgentTest : public NavTest {
 protected:
  void SetUp() override {
    // The base SetUp empties the registry, so the data must be added after it or it would be
    // removed again.
    NavTest::SetUp();
    NavGeometry g = Ground(40);
    g.AddBox(boxC, boxH);
    handle = NavMesh::AddNavMeshData(BuildOrFail(g));
  }
  // Centre and half extents: the box covers x -2 to 2 and z -6 to 6, with its top at y 2.
  const Vec3 boxC{0, 1, 0}, boxH{2, 1, 6};
  NavMeshDataHandle handle;
};

TEST_F(NavAgentTest, WalksAroundTheBoxAndStopsWithinStoppingDistance) {
  Log::EnableChannel("nav");
  for (float stopping : {0.0f, 2.5f}) {
    NavMeshAgent* agent = SpawnAgent({-10, 0, 0});
    agent->SetStoppingDistance(stopping);
    agent->SetSpeed(6);
    ASSERT_TRUE(agent->IsOnNavMesh());
    // The straight line from (-10, 0, 0) crosses x 0 at z 0.5, inside the box, so reaching this
    // goal takes a detour.
    const Vec3 goal(10, 0, 1);
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->PathPending());
    // Infinity while the search is pending keeps a plain distance check from reading as arrived.
    EXPECT_EQ(agent->RemainingDistance(), std::numeric_limits<float>::infinity());
    bool enteredBox = false;
    // Taken anew in each pass, so the second cannot pass on the "arrived" entry logged by the
    // first.
    const uint64_t logMark = Log::LastSerial();
    bool arrived = RunUntil(
        [&] {
          Vec3 p = agent->transform().Position();
          if (std::fabs(p.x - boxC.x) < boxH.x && std::fabs(p.z - boxC.z) < boxH.z) enteredBox = true;
          // Distance alone could hold while the agent is still braking, so its speed must have
          // dropped too.
          return !agent->PathPending() && agent->HasPath() && agent->RemainingDistance() <= stopping + 0.05f &&
                 glm::length(agent->Velocity()) < 0.05f;
        },
        1200);
    ASSERT_TRUE(arrived) << "stopping " << stopping << " at " << ToString(agent->transform().Position());
    EXPECT_FALSE(enteredBox);
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    Frames(60);  // it stays put once arrived
    const float d = Horizontal(agent->transform().Position(), goal);
    EXPECT_LE(d, stopping + 0.1f);
    // With 2.5 the agent must end between 1.5 and 2.6 from the goal; with 0 the lower bound would
    // be negative and prove nothing.
    if (stopping > 0) {
      EXPECT_GT(d, stopping - 1.0f);  // brakes near the stopping distance, not at the goal
    }
    EXPECT_TRUE(Log::Contains("arrived", logMark));
    // Otherwise this agent would still occupy the goal when the next pass walks there.
    scene->DestroyImmediate(agent->gameObject());
  }
  Log::EnableChannel("nav", false);
}

TEST_F(NavAgentTest, TurnsToFaceItsWayOnlyWhenAsked) {
  for (bool rotate : {true, false}) {
    NavMeshAgent* agent = SpawnAgent({-10, 0, -10});
    agent->SetUpdateRotation(rotate);
    // At 720 degrees per second the quarter turn from +Z to +X takes 1/8 s, well within the 90
    // frames.
    agent->SetAngularSpeed(720);
    ASSERT_TRUE(agent->SetDestination({10, 0, -10}));  // straight along +X, clear of the box
    Frames(90);
    const Vec3 f = agent->transform().Forward();
    // Proves the agent is walking, so an unchanged facing below cannot come from standing still.
    ASSERT_GT(agent->Velocity().x, 1.0f);
    if (rotate) {
      EXPECT_GT(f.x, 0.95f) << ToString(f);
    } else {
      EXPECT_NEAR(f.z, 1.0f, 1e-5f) << ToString(f);
    }
    scene->DestroyImmediate(agent->gameObject());
  }
}

TEST_F(NavAgentTest, BurstOfRequestsIsSpreadOverFrames) {
  Random::Seed(7);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 200; ++i) {
    // Starts keep 1 unit from the ground's edge and 2 from the box, so each agent finds mesh under
    // it.
    Vec3 p(Random::Range(-19.f, -4.f), 0, Random::Range(-19.f, 19.f));
    agents.push_back(SpawnAgent(p));
    ASSERT_TRUE(agents.back()->IsOnNavMesh());
  }
  Frames(1);
  for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination({Random::Range(4.f, 19.f), 0, Random::Range(-19.f, 19.f)}));
  // No update has run since the requests were made, so all of them still wait.
  EXPECT_EQ(scene->System<NavSystem>().PendingPaths(), 200u);
  // Agents destroyed or disabled while their request waits must simply drop out of the queue.
  for (int i = 0; i < 5; ++i) {
    scene->DestroyImmediate(agents.back()->gameObject());
    agents.pop_back();
  }
  // The front agent holds the oldest request and the destroyed ones the newest, so both ends of
  // the queue are disturbed: 200 - 5 - 1 = 194.
  agents.front()->SetEnabled(false);
  agents.erase(agents.begin());
  EXPECT_EQ(scene->System<NavSystem>().PendingPaths(), 194u);
  Frames(1);
  const size_t afterOne = scene->System<NavSystem>().PendingPaths();
  EXPECT_GT(afterOne, 0u);    // not all in one frame
  EXPECT_LT(afterOne, 194u);  // but work started at once
  EXPECT_TRUE(RunUntil([&] { return scene->System<NavSystem>().PendingPaths() == 0; }, 120));
  for (NavMeshAgent* a : agents) EXPECT_TRUE(a->HasPath());
}

TEST_F(NavAgentTest, LosingTheDataLeavesAgentsOffMeshUntilNewDataCovers) {
  NavMeshAgent* agent = SpawnAgent({-10, 0, -10});
  ASSERT_TRUE(agent->SetDestination({10, 0, -10}));
  Frames(30);
  ASSERT_TRUE(agent->HasPath());
  const Vec3 at = agent->transform().Position();
  // A map swap to data far away: the agent is off it.
  NavGeometry far;
  far.AddQuad({500, 0, 0}, {20, 20});
  NavMeshDataHandle other = NavMesh::AddNavMeshData(BuildOrFail(far));
  ASSERT_TRUE(NavMesh::RemoveNavMeshData(handle));
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->PathStatus(), NavPathStatus::Invalid);
  // Off the mesh a request is refused outright, not kept for later.
  EXPECT_FALSE(agent->SetDestination({10, 0, -10}));
  NavMesh::RemoveNavMeshData(other);  // and no data at all
  Frames(20);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_EQ(agent->Velocity(), Vec3(0));
  EXPECT_LT(glm::distance(agent->transform().Position(), at), 0.2f);  // stands where it was
  // Data covering it again: it re-attaches where it stands and can walk.
  NavMesh::AddNavMeshData(BuildOrFail(Ground(40)));
  // No frame has run since the data was added, so re-attaching has to happen within the change
  // notification itself.
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({10, 0, 10}));
  Frames(60);
  EXPECT_GT(glm::length(agent->Velocity()), 1.0f);
}

TEST_F(NavAgentTest, WarpMovesAtOnceAndRefusesPointsOffTheMesh) {
  NavMeshAgent* agent = SpawnAgent({-10, 0, -10});
  ASSERT_TRUE(agent->SetDestination({10, 0, -10}));
  Frames(30);
  EXPECT_TRUE(agent->Warp({15, 1, 15}));  // one unit above the ground: snapped onto it
  EXPECT_LT(Horizontal(agent->transform().Position(), {15, 0, 15}), 0.01f);
  EXPECT_NEAR(agent->transform().Position().y, 0.0f, 0.15f);
  // A warp drops the path, unlike a move made through the transform, which keeps the destination.
  EXPECT_FALSE(agent->HasPath());
  Frames(10);
  EXPECT_LT(Horizontal(agent->transform().Position(), {15, 0, 15}), 0.01f);  // no path, no drift
  const Vec3 before = agent->transform().Position();
  EXPECT_FALSE(agent->Warp({15, 0, 200}));
  // Compared exactly, since a refused warp must not write the transform at all.
  EXPECT_EQ(agent->transform().Position(), before);
  EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavAgentTest, OutsideMoveReplacesTheAgentAndKeepsItsDestination) {
  NavMeshAgent* agent = SpawnAgent({-10, 0, -10});
  const Vec3 goal(10, 0, 10);
  ASSERT_TRUE(agent->SetDestination(goal));
  Frames(30);
  agent->transform().SetPosition({-15, 0, 15});  // a script teleports the object
  Frames(1);
  // The tolerance leaves room for a first step towards the goal within the same frame.
  EXPECT_LT(Horizontal(agent->transform().Position(), {-15, 0, 15}), 0.5f);
  EXPECT_TRUE(RunUntil([&] { return Horizontal(agent->transform().Position(), goal) < 0.1f; }, 900));
}

TEST_F(NavAgentTest, EnablingSnapsToTheMeshAndFarAgentsStayOff) {
  NavMeshAgent* agent = SpawnAgent({-10, 0, -10});
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  agent->transform().SetPosition({-12, 2.5f, 12});  // dropped above the ground while disabled
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_NEAR(agent->transform().Position().y, 0.0f, 0.15f);
  EXPECT_FALSE(agent->HasPath());

  // Clear of the box in XZ, so only the height of 30 keeps this agent off the mesh, where 2.5 was
  // still close enough to snap.
  NavMeshAgent* flying = SpawnAgent({0, 30, -15});
  EXPECT_FALSE(flying->IsOnNavMesh());
  EXPECT_FALSE(flying->SetDestination({0, 0, -15}));
  Frames(5);
  EXPECT_EQ(flying->transform().Position(), Vec3(0, 30, -15));
}

TEST_F(NavAgentTest, StoppedAgentHaltsAndResumes) {
  NavMeshAgent* agent = SpawnAgent({-10, 0, -10});
  const Vec3 goal(10, 0, -10);
  ASSERT_TRUE(agent->SetDestination(goal));
  Frames(40);
  agent->SetStopped(true);
  // Gives the agent a second to brake before its resting position is recorded.
  Frames(60);
  EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
  const Vec3 held = agent->transform().Position();
  Frames(30);
  EXPECT_LT(glm::distance(agent->transform().Position(), held), 0.01f);
  EXPECT_TRUE(agent->HasPath());
  agent->SetStopped(false);
  EXPECT_TRUE(RunUntil([&] { return Horizontal(agent->transform().Position(), goal) < 0.1f; }, 900));
}

TEST_F(NavAgentTest, SameScriptGivesSameWalk) {
  auto run = [&] {
    // A new scene and reset time give both runs the same start; the navigation data is shared
    // between them.
    scene = std::make_unique<Scene>("run");
    Time::Reset();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i) {
      // Rows of five, 2 apart in z: agent 7 starts at (-13, 0, -8) and heads for (11, 0, 8).
      agents.push_back(SpawnAgent({-15.f + float(i % 5), 0, -10.f + float(i / 5) * 2.f}));
      agents.back()->SetDestination({12.f - float(i % 3), 0, 8.f - float(i % 7)});
    }
    Frames(120);
    std::vector<Vec3> out;
    for (NavMeshAgent* a : agents) out.push_back(a->transform().Position());
    return out;
  };
  std::vector<Vec3> a = run(), b = run();
  ASSERT_EQ(a.size(), b.size());
  // Exact equality on purpose: a tolerance would hide small differences that grow over a longer
  // walk.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

}  // namespace
}  // namespace eng::navtest
