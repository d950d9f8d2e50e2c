#pragma once
// A small active scene for the pool and cache tests, with templates of a pooled unit and of a
// particle effect.
#include <gtest/gtest.h>

#include "core/pool/GameUnit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"

/// A pooled unit that counts its wake-ups, so a test sees units are reused, not remade.
class CountingUnit : public GameUnit {
 public:
  int awakes = 0;
  void Awake() override { ++awakes; }
};

class PoolTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::SceneManager::SetActiveScene(&scene);
    iceHit = eng::Templates::Add("PoolTest_IceHit", [](eng::GameObject& root, const eng::Template&) {
      root.AddComponent<CountingUnit>()->poolType = PoolType::IceHit;
    });
    iceParticle = eng::Templates::Add("PoolTest_IceParticle", [](eng::GameObject& root, const eng::Template&) {
      root.AddComponent<CountingUnit>()->poolType = PoolType::IceParticle;
    });
    noUnit = eng::Templates::Add("PoolTest_NoUnit", [](eng::GameObject&, const eng::Template&) {});
    // A one-second burst that does not loop: it plays for a second, then is free again.
    spark = eng::Templates::Add("PoolTest_Spark", [](eng::GameObject& root, const eng::Template&) {
      auto* ps = root.AddComponent<eng::ParticleSystem>();
      ps->looping = false;
      ps->duration = 1.f;
      ps->rateOverTime = 20.f;
    });
  }
  void TearDown() override { eng::SceneManager::SetActiveScene(nullptr); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.f / 60.f);
  }

  eng::Scene scene{"PoolTest"};
  const eng::Template* iceHit = nullptr;
  const eng::Template* iceParticle = nullptr;
  const eng::Template* noUnit = nullptr;
  const eng::Template* spark = nullptr;
};
