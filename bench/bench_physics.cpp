// Physics layer overhead: 1,000 boxes falling onto a triangle-mesh ground for 600 steps, driven
// through the engine's components and scene, against the same scene written directly on Bullet
// whose loop also reads every contact manifold each step (as the engine's dispatch does).
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/InterleavedRatio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kBoxes = 1000;
constexpr int kSteps = 600;
// 600 steps of this length simulate 12 seconds. The raw side takes exactly one step per iteration,
// so the comparison is like for like only while one Tick of this length is also one physics step.
constexpr float kDt = 0.02f;
constexpr int kCells = 20;      // ground grid: 20 x 20 cells, 800 triangles
constexpr float kExtent = 40;   // ground side length
constexpr float kHalf = 0.25f;  // box half extent
constexpr int kRepetitions = 5;

// Makes 21 x 21 = 441 vertices, 2 units apart, with a gentle wave of at most 0.1 in height.
// Indices count from 0, so both vectors must be empty on entry.
void GroundMesh(std::vector<eng::Vec3>& v, std::vector<int>& idx) {
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      float fx = -kExtent / 2 + kExtent * x / kCells, fz = -kExtent / 2 + kExtent * z / kCells;
      v.emplace_back(fx, 0.1f * std::sin(fx * 0.7f) * std::cos(fz * 0.5f), fz);
    }
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      // For the first cell a, b, c, d are 0, 1, 21, 22, giving triangles 0 21 1 and 1 21 22. Both
      // wind the same way, with right-handed normals pointing up.
      int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
}

// Stacks the boxes 10 x 10 x 10 at a spacing of 1.1, which leaves gaps of 0.6 between boxes of
// edge 0.5. Box 0 starts at (-4.95, 2, -4.95) and box 999 at (4.95, 11.9, 4.95), so none touches
// another or the ground at the start.
eng::Vec3 BoxStart(int i) {
  int x = i % 10, z = (i / 10) % 10, y = i / 100;
  return eng::Vec3((x - 4.5f) * 1.1f, 2 + y * 1.1f, (z - 4.5f) * 1.1f);
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// The engine side: game objects with Rigidbody + BoxCollider, the scene's frame loop.
double RunEngine(double* checksum) {
  eng::Time::Reset();
  auto scene = std::make_unique<eng::Scene>("bench");
  std::vector<eng::Vec3> v;
  std::vector<int> idx;
  GroundMesh(v, idx);
  eng::GameObject* ground = scene->CreateGameObject("Ground");
  ground->AddComponent<eng::MeshCollider>()->SetMesh(v, idx);
  std::vector<eng::GameObject*> boxes;
  for (int i = 0; i < kBoxes; ++i) {
    eng::GameObject* go = scene->CreateGameObject("Box");
    go->transform().SetPosition(BoxStart(i));
    go->AddComponent<eng::Rigidbody>();
    // The full edge length of 0.5 goes in here, while btBoxShape on the raw side takes the half
    // extent of 0.25.
    go->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(kHalf * 2));
    boxes.push_back(go);
  }
  // Only the ticks are timed; building the scene and reading the checksum fall outside.
  auto t0 = std::chrono::steady_clock::now();
  for (int s = 0; s < kSteps; ++s) scene->Tick(kDt);
  auto t1 = std::chrono::steady_clock::now();
  double sum = 0;
  for (eng::GameObject* go : boxes) sum += go->transform().Position().y;
  *checksum = sum + double(scene->System<eng::PhysicsWorld>().ContactPairCount());
  return Seconds(t0, t1);
}

// The same scene on Bullet directly.
double RunRaw(double* checksum) {
  // The world keeps pointers to the objects declared before it. Reverse destruction order takes
  // the world down first, so this order must be kept.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));

  std::vector<eng::Vec3> v;
  std::vector<int> idx;
  GroundMesh(v, idx);
  std::vector<float> verts;
  for (auto& p : v) verts.insert(verts.end(), {p.x, p.y, p.z});
  // Bullet reads these arrays in place instead of copying them, so idx and verts must stay alive
  // and unchanged as long as the shape is used.
  btTriangleIndexVertexArray array(int(idx.size() / 3), idx.data(), 3 * sizeof(int), int(v.size()), verts.data(),
                                   3 * sizeof(float));
  btBvhTriangleMeshShape groundShape(&array, true);
  // A mass of 0 makes the body static.
  btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
  world.addRigidBody(&ground);

  btBoxShape boxShape(btVector3(kHalf, kHalf, kHalf));
  btVector3 inertia;
  // Worked out once for mass 1 and shared, since all the boxes have the same shape and mass.
  boxShape.calculateLocalInertia(1, inertia);
  std::vector<std::unique_ptr<btRigidBody>> boxes;
  for (int i = 0; i < kBoxes; ++i) {
    eng::Vec3 p = BoxStart(i);
    btRigidBody::btRigidBodyConstructionInfo ci(1, nullptr, &boxShape, inertia);
    // With no motion state, the body takes its starting pose from this field.
    ci.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
    boxes.push_back(std::make_unique<btRigidBody>(ci));
    world.addRigidBody(boxes.back().get());
  }
  double touching = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int s = 0; s < kSteps; ++s) {
    // Zero substeps makes Bullet advance by exactly kDt in a single step, with no accumulator that
    // could run none or two through rounding.
    world.stepSimulation(kDt, 0, kDt);
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
      for (int k = 0; k < man->getNumContacts(); ++k) {
        const btManifoldPoint& pt = man->getContactPoint(k);
        // Separation is negative when shapes overlap, so this takes in penetrating contacts as
        // well as those just short of touching.
        if (pt.getDistance() < 0.01f) touching += pt.getPositionWorldOnB().y();
      }
    }
  }
  auto t1 = std::chrono::steady_clock::now();
  double sum = 0;
  for (auto& b : boxes) sum += b->getWorldTransform().getOrigin().y();
  *checksum = sum + touching * 1e-9;
  // The bodies are declared after the world and so are destroyed before it. Removing them first
  // keeps the world's destructor from reaching bodies that no longer exist.
  for (auto& b : boxes) world.removeRigidBody(b.get());
  world.removeRigidBody(&ground);
  return Seconds(t0, t1);
}

}  // namespace

int main() {
  // Repetitions alternating the two sides; the ratio is the median of theirs.
  double cs = 0;
  RatioRuns r = InterleavedRatio(kRepetitions, [&] { return RunEngine(&cs); }, [&] { return RunRaw(&cs); });
  // The medians are whole runs in seconds: 0.6 s over 600 steps prints as 1.000 ms.
  std::printf("RESULT physics_engine_step_ms %.3f ms\n", r.oursMedian * 1000 / kSteps);
  std::printf("RESULT physics_raw_step_ms %.3f ms\n", r.rawMedian * 1000 / kSteps);
  PrintRatio("physics_vs_raw_bullet", r);
  return 0;
}
