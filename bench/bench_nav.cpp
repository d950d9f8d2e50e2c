// Navigation figures, measured in one run:
//  - navmesh_build_ms: building a 100 x 100 ground with a few boxes at the default settings;
//  - nav_vs_raw_detour: 200 agents walking to random targets for 600 updates through
//    NavMeshAgent and the scene, against the same crowd driven directly with DetourCrowd on the
//    same mesh with the same agents and orders (time ratio, ours / raw).
#include <DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/InterleavedRatio.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSystem.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::Vec3;

constexpr int kAgents = 200;
constexpr int kUpdates = 600;
constexpr int kRepetitions = 5;
// With 600 updates this gives four rounds of orders, issued at updates 0, 150, 300 and 450.
// kUpdates should stay a multiple of it, because main makes kUpdates / kOrderEvery rounds and a
// remainder would index past the last one.
constexpr int kOrderEvery = 150;  // every agent gets a new random target this often
constexpr float kDt = 1 / 60.f;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Each box is turned about the vertical axis by its own x coordinate, so the first gets -20 and
// the one at x = 0 stays aligned with the axes. That gives the build slanted edges without a
// separate table of angles.
eng::NavGeometry Level() {
  eng::NavGeometry g;
  g.AddQuad(Vec3(0), {100, 100});
  const Vec3 boxes[][2] = {{{-20, 1, -20}, {4, 1, 4}}, {{15, 1, -10}, {2, 1, 8}}, {{0, 1.5f, 20}, {10, 1.5f, 2}},
                           {{-30, 1, 25}, {3, 1, 3}},  {{30, 1, 30}, {5, 1, 2}},  {{10, 0.5f, 5}, {1, 0.5f, 1}}};
  for (auto& b : boxes) g.AddBox(b[0], b[1], eng::QuatFromEuler({0, b[0].x, 0}));
  return g;
}

// Both sides replay the same orders, indexed as rounds[round][agent]. They are made once before
// timing starts, so drawing random points costs neither side anything.
struct Orders {
  std::vector<Vec3> starts;
  std::vector<std::vector<Vec3>> rounds;  // one target per agent per round
};

// Draws points until one lies within 1 unit of the navigation mesh, and returns the snapped
// position. The range stops 2 units short of the ground's edge at 50. Navigation data must already
// be added, since without it no draw succeeds and the loop does not end.
Vec3 RandomMeshPoint() {
  for (;;) {
    Vec3 p(eng::Random::Range(-48.f, 48.f), 0, eng::Random::Range(-48.f, 48.f));
    if (auto hit = eng::NavMesh::SamplePosition(p, 1.0f)) return hit->position;
  }
}

// Returns the milliseconds spent in the update loop, with scene and agent creation left out. The
// count in accepted is added to, not reset, so it runs on over the repetitions.
double RunOurs(const Orders& o, int* accepted) {
  eng::Time::Reset();
  eng::Scene scene("bench");
  std::vector<eng::NavMeshAgent*> agents;
  for (const Vec3& s : o.starts) {
    eng::GameObject* go = scene.CreateGameObject("agent");
    go->transform().SetPosition(s);
    agents.push_back(go->AddComponent<eng::NavMeshAgent>());
  }
  auto t0 = Clock::now();
  for (int u = 0; u < kUpdates; ++u) {
    if (u % kOrderEvery == 0)
      for (int i = 0; i < kAgents; ++i)
        *accepted += agents[size_t(i)]->SetDestination(o.rounds[size_t(u / kOrderEvery)][size_t(i)]) ? 1 : 0;
    scene.Tick(kDt);
  }
  return Ms(Clock::now() - t0);
}

double RunRaw(const Orders& o, dtNavMesh* mesh) {
  dtCrowd* crowd = dtAllocCrowd();
  // Room for 256 agents covers the 200 added below; addAgent returns -1 once a crowd is full. The
  // second argument is the largest agent radius the crowd must handle, so it may not be smaller
  // than p.radius.
  crowd->init(256, 0.5f, mesh);
  dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
  oa.velBias = 0.5f;
  oa.adaptiveDivs = 7;
  oa.adaptiveRings = 2;
  oa.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(0, &oa);
  crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
  // Zero initialisation also sets the avoidance type and the filter type to 0, which selects the
  // two slots configured just above.
  dtCrowdAgentParams p{};
  p.radius = 0.5f;
  p.height = 2.0f;
  p.maxAcceleration = 8.0f;
  p.maxSpeed = 3.5f;
  // Both ranges scale with the radius: 0.5 * 12 gives 6 units for neighbours and 0.5 * 30 gives 15
  // for path shortcuts.
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  std::vector<int> idx;
  for (const Vec3& s : o.starts) idx.push_back(crowd->addAgent(&s.x, &p));
  std::vector<Vec3> positions(o.starts.size());  // where a raw user would copy the results
  const float ext[3] = {5, 5, 5};
  auto t0 = Clock::now();
  for (int u = 0; u < kUpdates; ++u) {
    if (u % kOrderEvery == 0)
      for (int i = 0; i < kAgents; ++i) {
        const Vec3& t = o.rounds[size_t(u / kOrderEvery)][size_t(i)];
        dtPolyRef ref = 0;
        float nearest[3];
        // The lookup is part of the timed work. It searches 5 units each way from the target, and
        // a ref left at 0 would make requestMoveTarget refuse the order.
        crowd->getNavMeshQuery()->findNearestPoly(&t.x, ext, crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(idx[size_t(i)], ref, nearest);
      }
    crowd->update(kDt, nullptr);
    for (int i = 0; i < kAgents; ++i) {
      const float* np = crowd->getAgent(idx[size_t(i)])->npos;
      positions[size_t(i)] = Vec3(np[0], np[1], np[2]);
    }
  }
  // Read before the crowd is freed, so teardown stays out of the figure.
  double ms = Ms(Clock::now() - t0);
  dtFreeCrowd(crowd);
  return ms;
}

}  // namespace

int main() {
  const eng::NavGeometry level = Level();
  std::vector<double> builds;
  std::shared_ptr<eng::NavMeshData> data;
  for (int i = 0; i < 5; ++i) {
    auto t0 = Clock::now();
    eng::NavBuildResult r = eng::NavMeshBuilder::Build(level);
    builds.push_back(Ms(Clock::now() - t0));
    if (!r) {
      std::fprintf(stderr, "build failed: %s\n", r.error.c_str());
      return 1;
    }
    // The last of the five builds is the mesh that both sides walk on.
    data = r.data;
  }
  // Sorted here so that the middle entry, builds[2] of five, is the median printed at the end.
  std::sort(builds.begin(), builds.end());
  {
    // For scale: a 400 x 400 map (one build, not a reported figure).
    eng::NavGeometry big;
    big.AddQuad(Vec3(0), {400, 400});
    // Integer division lays the boxes out in 8 columns and 5 rows: i = 39 lands at x = 155, z =
    // 130, still inside the ground's 200 units each way.
    for (int i = 0; i < 40; ++i) big.AddBox(Vec3(float(i % 8) * 45 - 160, 2, float(i / 8) * 70 - 150), {5, 2, 5});
    auto t0 = Clock::now();
    eng::NavBuildResult r = eng::NavMeshBuilder::Build(big);
    std::printf("400 x 400 map: %s, %d tiles, %.0f ms\n", r ? "built" : r.error.c_str(), r ? r.data->TileCount() : 0,
                Ms(Clock::now() - t0));
  }
  std::printf("navmesh: %d tiles, %d polygons\n", data->TileCount(), data->PolygonCount());
  // Has to come before the orders are drawn, because RandomMeshPoint samples this data.
  eng::NavMesh::AddNavMeshData(data);

  // A fixed seed gives the same starts and targets on every run as long as the mesh is the same.
  eng::Random::Seed(12345);
  Orders orders;
  for (int i = 0; i < kAgents; ++i) orders.starts.push_back(RandomMeshPoint());
  for (int r = 0; r < kUpdates / kOrderEvery; ++r) {
    orders.rounds.emplace_back();
    for (int i = 0; i < kAgents; ++i) orders.rounds.back().push_back(RandomMeshPoint());
  }

  // Repetitions alternating the two sides; the ratio is the median of theirs.
  int accepted = 0;
  RatioRuns r = InterleavedRatio(kRepetitions, [&] { return RunOurs(orders, &accepted); },
                                 [&] { return RunRaw(orders, data->DetourMesh()); });
  // The total is 5 * 200 * 4 = 4000 orders, counting one engine run per repetition.
  std::printf("orders accepted by agents: %d of %d\n", accepted, kRepetitions * kAgents * (kUpdates / kOrderEvery));
  std::printf("raw DetourCrowd: %.3f ms/update, NavMeshAgent: %.3f ms/update\n", r.rawMedian / kUpdates,
              r.oursMedian / kUpdates);
  PrintRatio("nav_vs_raw_detour", r);
  std::printf("RESULT navmesh_build_ms %.1f ms\n", builds[builds.size() / 2]);
  eng::NavMesh::RemoveAllNavMeshData();
  return 0;
}
