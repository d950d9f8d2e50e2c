// The mixed scene: 300 navigation agents walking to random targets while 1,000 boxes fall onto
// and settle on a triangle-mesh ground, through the engine's components. Prints the median
// time of one fixed step of the scene (the physics step plus the frame's agent update):
//   RESULT mixed_step_ms <ms> ms
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {
using Clock = std::chrono::steady_clock;
using eng::Vec3;

constexpr int kAgents = 300;
constexpr int kBoxes = 1000;
constexpr int kSteps = 600;
constexpr float kHalf = 50.f;

Vec3 RandomMeshPoint() {
  for (;;) {
    Vec3 p(eng::Random::Range(-kHalf + 2, kHalf - 2), 0, eng::Random::Range(-kHalf + 2, kHalf - 2));
    if (auto hit = eng::NavMesh::SamplePosition(p, 1.0f)) return hit->position;
  }
}
}  // namespace

int main() {
  eng::Time::Reset();
  eng::Random::Seed(7);
  eng::Scene scene("mixed");

  // Ground: a 20x20 grid of triangles, for physics and for the navigation mesh.
  std::vector<Vec3> verts;
  std::vector<int> idx;
  const int n = 20;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) verts.push_back({-kHalf + 2 * kHalf * x / n, 0, -kHalf + 2 * kHalf * z / n});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
  eng::GameObject* ground = scene.CreateGameObject("Ground");
  ground->AddComponent<eng::MeshCollider>()->SetMesh(verts, idx);

  eng::NavGeometry geo;
  geo.AddQuad(Vec3(0), {2 * kHalf, 2 * kHalf});
  auto built = eng::NavMeshBuilder::Build(geo, {});
  if (!built.data) {
    std::fprintf(stderr, "nav build failed: %s\n", built.error.c_str());
    return 1;
  }
  eng::NavMesh::AddNavMeshData(built.data);

  for (int i = 0; i < kBoxes; ++i) {
    eng::GameObject* go = scene.CreateGameObject("box");
    go->transform().SetPosition({eng::Random::Range(-40.f, 40.f), 2.f + i * 0.02f, eng::Random::Range(-40.f, 40.f)});
    go->AddComponent<eng::BoxCollider>(Vec3(0), Vec3(1));
    go->AddComponent<eng::Rigidbody>();
  }
  std::vector<eng::NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    eng::GameObject* go = scene.CreateGameObject("agent");
    go->transform().SetPosition(RandomMeshPoint());
    agents.push_back(go->AddComponent<eng::NavMeshAgent>());
  }

  std::vector<double> ms;
  ms.reserve(kSteps);
  for (int step = 0; step < kSteps; ++step) {
    if (step % 150 == 0)
      for (auto* a : agents) a->SetDestination(RandomMeshPoint());
    auto t0 = Clock::now();
    scene.Tick(eng::Time::FixedDeltaTime());  // exactly one fixed step per tick
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("RESULT mixed_step_ms %.3f ms\n", ms[ms.size() / 2]);
  std::printf("(p90 %.3f ms, max %.3f ms over %d steps)\n", ms[ms.size() * 9 / 10], ms.back(), kSteps);
  eng::NavMesh::RemoveAllNavMeshData();
  return 0;
}
