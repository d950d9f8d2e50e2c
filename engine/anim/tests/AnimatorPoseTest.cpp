/*
 * Checks how sampled clips become bone rotations and offsets, through layer weights, masks and
 * additive layers, and what the clip library promises about its clips. The blending tests hold a
 * state still with speed 0 and compare the animator's result with a pose sampled straight from the
 * same clip. The determinism test drives two animators with the same inputs, and the last test
 * walks the whole library against freshly built rigs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimTestSupport.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/Random.h"

using namespace eng;
using animtest::AnimFixture;
using animtest::kFrame;

namespace {

class PoseBlend : public AnimFixture {
 protected:
  // The size in degrees of the turn that leads from a to b, whatever its axis; equal rotations
  // give 0.
  static float AngleBetween(const Quat& a, const Quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }
};

// Measures the masked arm's turn away from rest at three weights and expects it to grow in
// proportion, while the other arm stays put.
TEST_F(PoseBlend, LayerWeightBlendsOnlyTheMaskedBones) {
  // Base layer writes nothing (rest pose); the upper layer aims the right arm only.
  auto c = Parse(R"({"layers":[
      {"name":"Base","states":[{"name":"Rest","clip":"None"}]},
      {"name":"Upper","weight":0,"mask":["ArmR"],"states":[{"name":"Aim","clip":"Humanoid.Aim","speed":0}]}]})");
  Animator* a = MakeAnimator(c, /*humanoid=*/true);
  Transform* armR = a->transform().Find("ArmR");
  Transform* armL = a->transform().Find("ArmL");
  // Taken before the first evaluation, while the bones still have the placement the rig builder
  // gave them.
  const Quat restR = armR->LocalRotation(), restL = armL->LocalRotation();

  Pose aim;
  // Time 0 matches the layer's state, which has speed 0 and so stays at its start.
  ClipLibrary::Sample(*ClipLibrary::Find("Humanoid.Aim"), 0, aim);
  const float full = AngleBetween(Quat(1, 0, 0, 0), aim[BoneIds::Id("ArmR")].rotation);
  // A small full angle would let the half-degree tolerance below hide a layer that does nothing.
  ASSERT_GT(full, 60.f);

  const struct { float weight, fraction; } cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.weight);
    // Layers count from 0 in the order of the JSON, so 1 is Upper.
    a->SetLayerWeight(1, k.weight);
    Step(*a, 1);
    // A slerp from rest turns at an even rate, so the angle scales with the weight: if full were
    // 80, weight 0.5 would give 40.
    EXPECT_NEAR(AngleBetween(restR, armR->LocalRotation()), full * k.fraction, 0.5f);
    EXPECT_NEAR(AngleBetween(restL, armL->LocalRotation()), 0, 1e-3);  // outside the mask
  }
  a->SetLayerWeight(1, 7);  // clamped
  EXPECT_EQ(a->GetLayerWeight(1), 1.f);
}

TEST_F(PoseBlend, AdditiveLayersComposeOnTopOfTheBase) {
  auto c = Parse(R"({"layers":[
      {"name":"Base","states":[{"name":"Aim","clip":"Humanoid.Aim","speed":0}]},
      {"name":"Kick","blending":"additive","states":[{"name":"Hit","clip":"Humanoid.Hit","speed":0}]}]})");
  Animator* a = MakeAnimator(c, true);
  // The start time is normalized, and speed 0 keeps the state there through the following step, so
  // it matches the sample taken at 0.15.
  a->Play("Hit", 1, 0.15f);  // the hit's peak
  Step(*a, 1);
  Pose aim, hit;
  ClipLibrary::Sample(*ClipLibrary::Find("Humanoid.Aim"), 0, aim);
  ClipLibrary::Sample(*ClipLibrary::Find("Humanoid.Hit"), 0.15f, hit);
  const BoneId spine = BoneIds::Id("Spine");
  // Base on the left and layer on the right, the same order as Pose::Add; the hit is expected at
  // full weight.
  const Quat expected = aim[spine].rotation * hit[spine].rotation;
  EXPECT_LT(AngleBetween(expected, a->CurrentPose()[spine].rotation), 0.01f);
}

// Runs two animators side by side in one scene for 600 frames, so state leaking from one to the
// other, or any dependence on evaluation order, shows up as a difference.
TEST_F(PoseBlend, SameInputsGiveTheSamePoseEveryFrame) {
  auto humanoid = AnimatorController::Load("Humanoid");
  ASSERT_TRUE(humanoid);
  Animator* a = MakeAnimator(humanoid, true, "One");
  Animator* b = MakeAnimator(humanoid, true, "Two");
  const char* triggers[] = {"Run", "Fight", "attack0", "attack3", "Idle", "Hit", "Death", "Revive", "Walk", "attack4"};
  // A fixed seed repeats the same triggers and weights on each run, so a failing frame can be
  // reproduced.
  Random::Seed(1234);
  std::vector<Transform*> boneA, boneB;
  for (const char* name :
       {"Hips", "Spine", "Head", "ArmL", "ForearmL", "ArmR", "ForearmR", "LegL", "ShinL", "LegR", "ShinR"}) {
    boneA.push_back(a->transform().Find(name));
    boneB.push_back(b->transform().Find(name));
  }
  for (int frame = 0; frame < 600; ++frame) {
    if (frame % 37 == 0) {
      // The bound matches the ten entries of triggers; change both together.
      const char* t = triggers[Random::Range(0, 10)];
      a->SetTrigger(t);
      b->SetTrigger(t);
    }
    // 37 and 53 share no factor, so after frame 0 a trigger and a weight change do not fall on the
    // same frame within this run, and each also lands in the middle of the other's effects.
    if (frame % 53 == 0) {
      // Drawn once and handed to both; a second draw would give the animators different weights.
      const float w = Random::Value();
      a->SetLayerWeight(1, w);
      b->SetLayerWeight(1, w);
    }
    Frames(1);
    for (size_t i = 0; i < boneA.size(); ++i) {
      // Exact equality is intended, since the same arithmetic on the same inputs should give the
      // same values. The assertion stops at the first differing frame, before later ones bury it.
      ASSERT_EQ(boneA[i]->LocalRotation(), boneB[i]->LocalRotation()) << "frame " << frame << " bone " << i;
      ASSERT_EQ(boneA[i]->LocalPosition(), boneB[i]->LocalPosition()) << "frame " << frame << " bone " << i;
    }
  }
}

// Every clip: finite values, only declared bones, every declared bone present in its family's
// rig, and a looping clip that ends where it starts (no pop at the wrap).
TEST_F(PoseBlend, ClipsAreFiniteMatchTheirRigAndLoopSeamlessly) {
  GameObject* humanoid = scene.CreateGameObject("H");
  BuildHumanoidRig(*humanoid);
  GameObject* quad = scene.CreateGameObject("Q");
  BuildQuadrupedRig(*quad);
  GameObject* arms = scene.CreateGameObject("A");
  BuildArmsRig(*arms);
  GameObject* vehicle = scene.CreateGameObject("V");
  BuildVehicleRig(*vehicle);
  // rfind with position 0 can match only at the start, so this is a prefix test: "Arms.X" picks
  // the arms rig, and a name with no known prefix gives null.
  auto rigFor = [&](const std::string& clip) -> GameObject* {
    if (clip.rfind("Humanoid.", 0) == 0) return humanoid;
    if (clip.rfind("Quadruped.", 0) == 0) return quad;
    if (clip.rfind("Arms.", 0) == 0) return arms;
    if (clip.rfind("Vehicle.", 0) == 0) return vehicle;
    return nullptr;
  };
  Pose p0, p1;
  for (const ProceduralClip& c : ClipLibrary::All()) {
    SCOPED_TRACE(c.name);
    EXPECT_GT(c.length, 0.f);
    // "None" has no family prefix, so rigFor would return null for it.
    if (c.name != "None") {
      GameObject* rig = rigFor(c.name);
      ASSERT_NE(rig, nullptr) << "clip outside the known families";
      for (BoneId b : c.bones) EXPECT_NE(rig->transform().Find(BoneIds::Name(b)), nullptr) << BoneIds::Name(b);
    }
    // Samples 21 evenly spaced normalized times, 0, 0.05 and so on up to 1, both ends included.
    for (int i = 0; i <= 20; ++i) {
      ClipLibrary::Sample(c, i / 20.f, p0);
      // p0 is reused from clip to clip, so channels left behind by an earlier clip would also be
      // reported here as undeclared.
      for (size_t b = 0; b < p0.Size(); ++b) {
        const BoneSample& s = p0[BoneId(b)];
        if (!s.channels) continue;
        EXPECT_NE(std::find(c.bones.begin(), c.bones.end(), BoneId(b)), c.bones.end())
            << "undeclared " << BoneIds::Name(BoneId(b));
        EXPECT_TRUE(IsFinite(s.offset) && std::isfinite(s.rotation.w) && std::isfinite(s.rotation.x));
      }
    }
    // A clip that plays once may end in a different pose from the one it started in.
    if (!c.loop) continue;
    ClipLibrary::Sample(c, 0, p0);
    ClipLibrary::Sample(c, 1, p1);
    // Compares all declared bones, allowing half a degree of rotation and a thousandth of a unit
    // of offset for rounding.
    for (BoneId b : c.bones) {
      EXPECT_LT(AngleBetween(p0[b].rotation, p1[b].rotation), 0.5f) << BoneIds::Name(b);
      EXPECT_LT(glm::length(p0[b].offset - p1[b].offset), 1e-3f) << BoneIds::Name(b);
    }
  }
}

}  // namespace
