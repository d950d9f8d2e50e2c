// The static helpers that act on scene objects: nearest target, layer change, turning towards
// a target, the curve point and the animator parameter test with its cache.
#include <gtest/gtest.h>

#include <cmath>

#include "core/util/Utilities.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

// Gives the helpers a small active scene to work on, with objects placed by name and position.
// Most of them answer at once; turning towards a target goes on over scene ticks and reports its
// end through a callback. The time is reset before each test, and the active scene is cleared
// afterwards.
class UtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::SceneManager::SetActiveScene(&scene);
  }
  void TearDown() override { eng::SceneManager::SetActiveScene(nullptr); }
  eng::Transform* At(const char* name, eng::Vec3 p) {
    eng::GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(p);
    return &go->transform();
  }
  eng::Scene scene{"UtilitiesTest"};
};

TEST_F(UtilitiesTest, NearestTargetTakesTheEarlierOnTiesAndNothingFromAnEmptyList) {
  eng::Transform* owner = At("owner", eng::Vec3(0));
  eng::Transform* far = At("far", eng::Vec3(0, 10, 0));
  eng::Transform* tieA = At("tieA", eng::Vec3(3, 0, 0));
  eng::Transform* tieB = At("tieB", eng::Vec3(0, 0, -3));
  // Both ties are 3 units away and far is 10. Swapping the ties in the next call shows that list
  // order decides, not the position.
  EXPECT_EQ(Utilities::GetNearestTransformFromList(*owner, {far, tieA, tieB}), tieA);
  EXPECT_EQ(Utilities::GetNearestTransformFromList(*owner, {far, tieB, tieA}), tieB);
  // A null entry is passed over and the search goes on to the next one.
  EXPECT_EQ(Utilities::GetNearestTransformFromList(*owner, {nullptr, far}), far);
  EXPECT_EQ(Utilities::GetNearestTransformFromList(*owner, {}), nullptr);
}

TEST_F(UtilitiesTest, ChangeAllLayerStopsAtDirectChildren) {
  int ground = eng::Layers::Define("Ground");
  eng::GameObject* root = scene.CreateGameObject("root");
  eng::GameObject* child = scene.CreateGameObject("child", &root->transform());
  eng::GameObject* grandchild = scene.CreateGameObject("grandchild", &child->transform());
  Utilities::ChangeAllLayer("Ground", *root);
  EXPECT_EQ(root->Layer(), ground);
  EXPECT_EQ(child->Layer(), ground);
  // Layer 0 is what the object had from the start: the change reaches one level below the root and
  // no deeper.
  EXPECT_EQ(grandchild->Layer(), 0);

  Utilities::ChangeAllLayer("NoSuchLayer", *root);
  EXPECT_EQ(root->Layer(), ground) << "an unknown layer name leaves the layers alone";
}

TEST_F(UtilitiesTest, BezierPointRunsFromFirstToLastThroughTheWeightedMiddle) {
  eng::Vec3 p0(0, 0, 0), p1(2, 4, 0), p2(4, 0, 8);
  auto near = [](eng::Vec3 a, eng::Vec3 b) { return glm::length(a - b) < 1e-5f; };
  EXPECT_TRUE(near(Utilities::CalculateBezierPoint(0, p0, p1, p2), p0));
  EXPECT_TRUE(near(Utilities::CalculateBezierPoint(1, p0, p1, p2), p2));
  // The weights at one half are 1/4, 1/2 and 1/4, so x is 0 + 1 + 1, y is 0 + 2 + 0 and z is 0 + 0
  // + 2.
  EXPECT_TRUE(near(Utilities::CalculateBezierPoint(0.5f, p0, p1, p2), eng::Vec3(2, 2, 2)));
}

TEST_F(UtilitiesTest, LookAtOnlyYTurnsHorizontallyThenCompletes) {
  eng::Transform* looker = At("looker", eng::Vec3(0));
  eng::Transform* target = At("target", eng::Vec3(5, 3, 0));  // to the right, above
  int done = 0;
  Utilities::LookAtOnlyY(*looker, target, 0.5f, [&] { ++done; });
  // The completion must wait for the turn and not run inside the call.
  EXPECT_EQ(done, 0);
  // Forty ticks are about 0.67 seconds, enough for the half-second turn to end; the count of 1
  // also shows that the completion is not repeated.
  for (int i = 0; i < 40; ++i) scene.Tick(1.f / 60.f);
  EXPECT_EQ(done, 1);
  // The target lies at (5, 3, 0); without its height the direction is straight along x.
  eng::Vec3 f = looker->Forward();
  EXPECT_NEAR(f.x, 1, 1e-3f);
  EXPECT_NEAR(f.y, 0, 1e-3f) << "the height difference is ignored";

  Utilities::LookAtOnlyY(*looker, nullptr, 0.5f, [&] { ++done; });
  EXPECT_EQ(done, 2) << "with no target the completion runs at once";
}

TEST_F(UtilitiesTest, HasParameterAnswersFromTheControllerAndCaches) {
  eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
  auto controller = eng::AnimatorController::Load("Animal");
  ASSERT_TRUE(controller);
  // Needed before front() is called below, which has no defined result on an empty list.
  ASSERT_FALSE(controller->Parameters().empty());
  const std::string existing = controller->Parameters().front().name;

  auto* animator = scene.CreateGameObject("animal")->AddComponent<eng::Animator>();
  animator->SetController(controller);
  EXPECT_TRUE(Utilities::HasParameter(animator, existing));
  EXPECT_FALSE(Utilities::HasParameter(animator, existing + "X"));
  // The cache is keyed by the animator's instance id and keeps names that were not found as well,
  // so a repeated miss can be answered from it too. Here at() throws if an entry was not stored.
  const auto& cached = Utilities::AnimatorParameterCache.at(animator->InstanceId()).names;
  EXPECT_EQ(cached.at(existing), true);
  EXPECT_EQ(cached.at(existing + "X"), false);

  // A new controller is asked afresh, not answered from the old one's entries.
  animator->SetController(std::shared_ptr<const eng::AnimatorController>());
  // The same animator and name gave true a moment ago, so an answer kept from the earlier
  // controller would show here.
  EXPECT_FALSE(Utilities::HasParameter(animator, existing));
  EXPECT_FALSE(Utilities::HasParameter(nullptr, existing));
}

}  // namespace
