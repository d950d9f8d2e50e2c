#pragma once
// Shared fixture of the animation tests: a scene, controllers parsed from inline JSON, and
// animated objects with or without a humanoid rig.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rigs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace animtest {

inline constexpr float kFrame = 1.f / 60.f;

/// A one-layer controller: `params` and `transitions` are JSON array bodies; `states` too (two
/// one-second states A and B on the "None" clip by default).
inline std::string Controller(const std::string& params, const std::string& transitions,
                              const std::string& states = R"({"name":"A","clip":"None"},{"name":"B","clip":"None"})") {
  return R"({"parameters":[)" + params + R"(],"layers":[{"name":"Base","states":[)" + states + R"(],"transitions":[)" +
         transitions + "]}]}";
}

class AnimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::Log::ClearRecent();
  }
  void TearDown() override { eng::Time::Reset(); }

  std::shared_ptr<const eng::AnimatorController> Parse(const std::string& json) {
    auto r = eng::AnimatorController::Parse(json, "Test", "test.json");
    EXPECT_TRUE(r.controller) << r.error;
    return r.controller;
  }
  eng::Animator* MakeAnimator(const std::shared_ptr<const eng::AnimatorController>& c, bool humanoid = false,
                              const std::string& name = "Body") {
    eng::GameObject* go = scene.CreateGameObject(name);
    if (humanoid) eng::BuildHumanoidRig(*go);
    auto* a = go->AddComponent<eng::Animator>();
    a->SetController(c);
    return a;
  }
  eng::Animator* MakeAnimator(const std::string& json) { return MakeAnimator(Parse(json)); }
  /// Evaluates the animator directly for n frames of 1/60 s (no scene tick).
  static void Step(eng::Animator& a, int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) a.Evaluate(dt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(kFrame);
  }

  eng::Scene scene{"AnimTest"};
};

}  // namespace animtest
