// Boarding, driving and leaving in the booted game, through the HUD's Drive and Exit buttons,
// the car controls and the keys.
#include <gtest/gtest.h>

#include "characters/BattleManager.h"
#include "core/events/EventDispatcher.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/vehicles/VehicleGame.h"
#include "vehicles/VDK_Drivetrain.h"
#include "vehicles/VDK_InputManager.h"
#include "vehicles/VDK_InputProcessor.h"
#include "vehicles/VDK_Wheel.h"
#include "vehicles/VehicleKeys.h"
#include "player/controls/VirtualCameraController.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionMap.h"

namespace {

// Adds two probes to the vehicle fixture: whether a body counts as an ally in the battle, and how
// hard a vehicle's wheels are being driven.
class BoardingTest : public VehicleGame {
 protected:
  // Matches by the address of the transform, so only this very object counts. Entries whose target
  // is gone give null and are passed over.
  bool InBattle(const eng::GameObject* body) {
    for (const TargetRef& r : BattleManager::Ins()->allies)
      if (ITargetable* t = r.Get(); t && &t->Tf() == &body->transform()) return true;
    return false;
  }
  // Takes the largest torque regardless of sign, so reverse counts too. A result of 0 means that
  // no wheel is being driven.
  float MaxMotor(Vehicle& v) {
    float m = 0;
    for (const VDK_Wheels& w : v.GetComponent<VDK_Drivetrain>()->wheels)
      m = std::max(m, std::fabs(w.wheelCollider->Collider()->motorTorque));
    return m;
  }
};

}  // namespace

TEST_F(BoardingTest, PlacedTruckIsDrivenFromTheHudAndLeftAtItsExitPoint) {
  ASSERT_NE(EnterMap(), nullptr);
  eng::GameObject* body = Body();
  Run("expect visible btnDrive == false");
  Vehicle* truck = PlaceAhead(SpawnItemType::CarTruck, 4.5f);
  ASSERT_NE(truck, nullptr);
  // Gives the truck time to settle and the HUD time to notice it.
  Seconds(1);
  Run("expect visible btnDrive == true");
  EXPECT_TRUE(InBattle(body));

  Run("tap btnDrive\nexpect vehicle == CarTruck\nexpect visible carUI == true\nexpect visible btnExit == true\n"
      "expect visible btnDrive == false\nexpect visible playerUI == false");
  EXPECT_FALSE(body->ActiveSelf());
  EXPECT_FALSE(InBattle(body)) << "the hidden body is out of the battle";
  EXPECT_EQ(truck->Party(), CharacterParty::Ally);
  EXPECT_TRUE(truck->driveCamera->ActiveSelf());

  // The gas pedal drives it forward; the steering keys turn it.
  const eng::Vec3 start = truck->transform().Position();
  Run("hold btnCarGas 1.5\nexpect vehicle.speed > 8");
  Run("key D down\nhold btnCarGas 1\nkey D up");
  const eng::Vec3 moved = truck->transform().Position() - start;
  // The movement is split along the body's own axes: the dot product with Forward is the distance
  // ahead, and the one with Right the distance sideways.
  EXPECT_GT(glm::dot(moved, body->transform().Forward()), 4.f);
  EXPECT_GT(glm::dot(moved, body->transform().Right()), 0.3f) << "D steers right";

  // Still rolling when left: the body stands at the exit point, and the truck gets no torque.
  Run("key W down\nwait 0.5");
  // W is still held down when Exit is tapped and is released only afterwards, so leaving must
  // itself cut the throttle.
  Run("tap btnExit\nexpect vehicle == none\nexpect visible playerUI == true\nexpect visible carUI == false");
  Run("key W up");
  EXPECT_TRUE(body->ActiveSelf());
  EXPECT_TRUE(InBattle(body)) << "back in the battle when alive";
  EXPECT_FALSE(truck->driveCamera->ActiveSelf());
  EXPECT_FALSE(truck->inputProcessor->isSelected);
  EXPECT_EQ(truck->Party(), CharacterParty::NonTarget);
  // While driven, the colliders may carry another tag, so the original one has to be put back on
  // leaving.
  EXPECT_EQ(truck->gameObject()->Tag(), "Metal") << "the colliders' own tag comes back";
  EXPECT_EQ(VDK_InputManager::Ins()->inputs->throttleInput, 0.f);
  // Every frame of half a second is checked, since torque returning for a single frame would be
  // missed by one look at the end.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_EQ(MaxMotor(*truck), 0.f) << "frame " << i;
  }
  // Shows that the zero torque was measured on a rolling truck, not on one that had already
  // stopped.
  EXPECT_GT(truck->SpeedKmh(), 1.f) << "it was left at speed";
}

TEST_F(BoardingTest, LeavingPutsTheBodyAtTheExitPointAndTheKeyBoardsAndLeaves) {
  ASSERT_NE(EnterMap(), nullptr);
  eng::GameObject* body = Body();
  Vehicle* jeep = PlaceAhead(SpawnItemType::VehicleJeep, 4.f);
  ASSERT_NE(jeep, nullptr);
  Seconds(1);
  Run("key V press\nframes 2\nexpect vehicle == VehicleJeep");
  Seconds(0.5f);
  // The exit point belongs to the jeep and moves with it, so it is read right before leaving.
  const eng::Vec3 exitAt = jeep->ExitPoint()->Position();
  Run("key V press\nframes 1\nexpect vehicle == none");
  const eng::Vec3 at = body->transform().Position();
  EXPECT_NEAR(at.x, exitAt.x, 0.3f);
  EXPECT_NEAR(at.z, exitAt.z, 0.3f);
  // Height gets more room than the sides, as the body may settle onto the ground.
  EXPECT_NEAR(at.y, exitAt.y, 0.5f);
}

TEST_F(BoardingTest, TheGamepadDrivesAndTheBindingsCanBeChanged) {
  ASSERT_NE(EnterMap(), nullptr);
  Vehicle* jeep = PlaceAhead(SpawnItemType::VehicleJeep, 4.f);
  ASSERT_NE(jeep, nullptr);
  Seconds(1);
  VehicleKeys* keys = VehicleKeys::Find();
  ASSERT_NE(keys, nullptr);
  // Board moved from V to Return by the player.
  ASSERT_TRUE(keys->Actions().Find("Board")->SetBindingOverride(0, "<Keyboard>/Return"));
  // The override replaces the old binding: V must do nothing now, and only Return boards.
  Run("key V press\nframes 2\nexpect vehicle == none\nkey Return press\nframes 2\nexpect vehicle == VehicleJeep");
  // The right trigger is the throttle, the left stick steers.
  const eng::Vec3 start = jeep->transform().Position();
  // An injected axis keeps its value until it is set again, so both are held for the 1.5 s and
  // then returned to 0. Otherwise they would go on driving the jeep during the camera check.
  eng::Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.f);
  eng::Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -1.f);
  Seconds(1.5f);
  eng::Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.f);
  eng::Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.f);
  const eng::Vec3 moved = jeep->transform().Position() - start;
  EXPECT_GT(glm::dot(moved, Body()->transform().Forward()), 2.f);
  // Right is the positive direction, so a move to the left gives a negative product.
  EXPECT_LT(glm::dot(moved, Body()->transform().Right()), -0.1f) << "stick left steers left";
  // The right stick looks around: the drive camera orbits while it is held.
  auto* orbit = jeep->driveCamera->GetComponent<VirtualCameraController>();
  ASSERT_NE(orbit, nullptr);
  eng::Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.f);
  Seconds(0.5f);
  EXPECT_GT(orbit->headingBias, 20.f);
  eng::Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.f);
  Seconds(1);
  EXPECT_LT(std::fabs(orbit->headingBias), 5.f) << "eases back when let go";
  // The button is held for two frames and then let go, so the game sees both the press and the
  // release.
  eng::Input::InjectGamepadButton(SDL_CONTROLLER_BUTTON_Y, true);
  Frames(2);
  eng::Input::InjectGamepadButton(SDL_CONTROLLER_BUTTON_Y, false);
  Frames(2);
  Run("expect vehicle == none");
}

TEST_F(BoardingTest, OfTwoInReachTheFirstBoardsAndNothingHappensWithoutOne) {
  ASSERT_NE(EnterMap(), nullptr);
  // Nothing in reach, nothing driven: neither event does anything.
  EventDispatcher::Ins()->Post<EventID::OnTryDriving>();
  EventDispatcher::Ins()->Post<EventID::OnTryExit>();
  // The body is hidden while driving, so its being active shows that nobody boarded.
  EXPECT_TRUE(Body()->ActiveSelf());
  Vehicle* first = PlaceAhead(SpawnItemType::Buggy, 3.5f, -1.5f);
  // The pause lets the buggy be noticed before the sports car exists, which fixes their order.
  Seconds(0.5f);
  Vehicle* second = PlaceAhead(SpawnItemType::VehicleSportsCar, 3.5f, 2.5f);
  Seconds(0.5f);
  ASSERT_TRUE(first && second);
  Run("tap btnDrive\nexpect vehicle == Buggy");
  // Both vehicles are checked, because boarding one must not mark the other as driven.
  EXPECT_TRUE(first->isDriving);
  EXPECT_FALSE(second->isDriving);
  Run("tap btnExit\nexpect vehicle == none");
}
