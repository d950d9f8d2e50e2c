// Body motion on real physics: walking into a wall, jumping, crouching under a ceiling, the
// jetpack budget, and the look.
#include <any>

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "player/motion/CameraLook.h"
#include "tests/player/PlayerTestScene.h"

using MovementTest = PlayerTestScene;

TEST_F(MovementTest, WalksForwardWithWAndStopsAtAWall) {
  Box("Wall", {0, 1, 6}, {10, 2, 1});  // its near face at z = 5.5
  Frames(30);
  float z0 = body->transform().Position().z;
  eng::Input::InjectKey("W", true);
  Seconds(1);
  float z1 = body->transform().Position().z;
  EXPECT_GT(z1 - z0, 2.f) << "walking speed is 4 units per second";
  Seconds(3);
  eng::Input::InjectKey("W", false);
  float z2 = body->transform().Position().z;
  EXPECT_LT(z2, 5.5f - 0.3f) << "the capsule stops at the wall";
  EXPECT_GT(z2, 4.5f);
  EXPECT_NEAR(body->transform().Position().y, 0.f, 0.1f) << "it stays on the ground";
  Seconds(1);
  EXPECT_NEAR(body->transform().Position().z, z2, 0.05f) << "no input: it decelerates and stays";
}

TEST_F(MovementTest, JumpsWithSpaceAndLands) {
  Frames(30);
  ASSERT_TRUE(movement->IsGrounded());
  eng::Input::InjectKey("Space", true);
  Frames(1);
  eng::Input::InjectKey("Space", false);
  float top = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    top = std::max(top, body->transform().Position().y);
  }
  EXPECT_GT(top, 0.8f) << "the jump rises about jumpForce (1.2) units";
  EXPECT_LT(top, 1.6f);
  EXPECT_TRUE(movement->IsGrounded());
  EXPECT_FALSE(movement->IsJumping()) << "landing clears the jump";
  EXPECT_NEAR(body->transform().Position().y, 0.f, 0.1f);
}

TEST_F(MovementTest, CrouchesWithLeftCtrlAndStandsOnlyWithHeadRoom) {
  Frames(30);
  auto* cc = body->GetComponent<eng::CharacterController>();
  const float standing = cc->Height();
  eng::Input::InjectKey("Left Ctrl", true);
  Frames(2);
  EXPECT_TRUE(movement->IsCrouching());
  EXPECT_FLOAT_EQ(cc->Height(), movement->crouchHeight);
  EXPECT_FLOAT_EQ(cc->Center().y, movement->crouchHeight * 0.5f);
  // A low ceiling over the head: letting go keeps the body crouched until it is gone.
  eng::GameObject* ceiling = Box("Ceiling", {0, 1.6f, 0}, {4, 0.4f, 4});
  eng::Input::InjectKey("Left Ctrl", false);
  Frames(10);
  EXPECT_TRUE(movement->IsCrouching());
  EXPECT_FLOAT_EQ(cc->Height(), movement->crouchHeight);
  scene.DestroyImmediate(ceiling);
  Frames(3);
  EXPECT_FALSE(movement->IsCrouching());
  EXPECT_FLOAT_EQ(cc->Height(), standing);
}

TEST_F(MovementTest, JetpackLiftsUntilTheBudgetRunsOutThenHoversAndFalls) {
  auto& fractions = Record(EventID::OnChangeFlyingTime);
  Frames(90);  // past the hover of the start
  movement->maximumFlyingTime = 1.f;
  movement->RefillFlyingTime();
  eng::Input::InjectKey("F", true);
  Seconds(0.5f);
  EXPECT_TRUE(movement->isFlying);
  EXPECT_GT(body->transform().Position().y, 1.f) << "lift is about 4.5 units per second";
  Seconds(0.7f);
  EXPECT_FALSE(movement->isFlying) << "an empty budget ends the flight even with the key held";
  EXPECT_FLOAT_EQ(movement->flyingTimeRemaining, 0.f);
  ASSERT_FALSE(fractions.empty());
  EXPECT_FLOAT_EQ(std::any_cast<float>(fractions.front()), 1.f);
  EXPECT_NEAR(std::any_cast<float>(fractions.back()), 0.f, 1e-4f);
  float high = body->transform().Position().y;
  Seconds(0.5f);
  // It coasts a little on its last upward speed, but does not fall while the hover lasts.
  EXPECT_NEAR(body->transform().Position().y, high, 0.15f) << "a second of hover after the last thrust";
  Seconds(2.f);
  eng::Input::InjectKey("F", false);
  EXPECT_TRUE(movement->IsGrounded()) << "then it falls back down";
  // A jetpack pickup refills the budget.
  EventDispatcher::Ins()->Post<EventID::OnClaimJetpack>();
  EXPECT_FLOAT_EQ(movement->flyingTimeRemaining, movement->maximumFlyingTime);
}

TEST_F(MovementTest, LookTurnsTheBodyAndClampsThePitch) {
  auto* look = body->GetComponent<CameraLook>();
  eng::Transform* pivot = body->transform().Find("CameraPivot");
  ASSERT_NE(pivot, nullptr);
  Frames(2);
  look->Turn(90, 0);
  Frames(1);
  eng::Vec3 fwd = body->transform().Forward();
  EXPECT_NEAR(fwd.x, 1.f, 1e-3f) << "positive yaw turns right";
  look->Turn(0, 200);
  Frames(1);
  EXPECT_FLOAT_EQ(look->Pitch(), 60.f);
  EXPECT_NEAR(eng::WrapAngle(pivot->LocalEulerAngles().x), 60.f, 0.01f);
  look->Turn(0, -500);
  EXPECT_FLOAT_EQ(look->Pitch(), -60.f);
  // The settings slider: (0.1 + v) x 5 on both axes.
  EventDispatcher::Ins()->Post<EventID::OnChangeSensitivity>(0.3f);
  EXPECT_FLOAT_EQ(look->sensitivity.x, 2.f);
  EXPECT_FLOAT_EQ(look->sensitivity.y, 2.f);
}

// Space again while in the air does not jump again: the body rises once, as high as one jump.
TEST_F(MovementTest, SpaceInMidAirDoesNotJumpAgain) {
  Frames(30);
  ASSERT_TRUE(movement->IsGrounded());
  float top = 0;
  int airTaps = 0;
  for (int i = 0; i < 120; ++i) {
    // The first tap jumps; then a tap every 8 frames while the body is off the ground.
    const bool tap = i == 0 || (i % 8 == 0 && !movement->IsGrounded());
    airTaps += tap && i > 0;
    eng::Input::InjectKey("Space", tap);
    Frames(1);
    top = std::max(top, body->transform().Position().y);
  }
  eng::Input::InjectKey("Space", false);
  EXPECT_GE(airTaps, 3) << "the test tapped Space while airborne";
  EXPECT_GT(top, 0.8f);
  EXPECT_LT(top, 1.6f) << "no second jump from the air";
}
