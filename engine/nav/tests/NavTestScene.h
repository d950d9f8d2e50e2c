#pragma once
// Shared fixture of the navigation tests: a clean registry, fresh time and a scene to tick.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSystem.h"

namespace eng::navtest {

/// A flat ground of size x size centred on the origin, at height 0.
inline NavGeometry Ground(float size) {
  NavGeometry g;
  g.AddQuad(Vec3(0), Vec2(size, size));
  return g;
}

/// Builds geometry, failing the test when the build fails.
inline std::shared_ptr<NavMeshData> BuildOrFail(const NavGeometry& g, const NavBuildSettings& s = {}) {
  NavBuildResult r = NavMeshBuilder::Build(g, s);
  EXPECT_TRUE(r) << r.error;
  return r.data;
}

class NavTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    NavMesh::RemoveAllNavMeshData();
    scene = std::make_unique<Scene>("nav-test");
  }
  void TearDown() override {
    scene.reset();
    NavMesh::RemoveAllNavMeshData();
    for (int a = 0; a < kNavAreaCount; ++a) NavMesh::SetAreaCost(a, 1);
  }

  NavMeshAgent* SpawnAgent(const Vec3& at, const char* name = "agent") {
    GameObject* go = scene->CreateGameObject(name);
    go->transform().SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Tick(1 / 60.f);
  }
  /// Ticks until pred holds or maxFrames pass; returns whether it held.
  template <class P>
  bool RunUntil(P pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      scene->Tick(1 / 60.f);
    }
    return pred();
  }

  std::unique_ptr<Scene> scene;
};

}  // namespace eng::navtest
