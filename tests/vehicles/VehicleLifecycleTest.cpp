// A vehicle's own states without the HUD: the tags and party of driving, a parked vehicle's
// death, and the input processor that copies the manager's record while selected only.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/TankInputHandler.h"

namespace {

// A speed hook like the ridable worm's.
class TestSpeedHook : public BaseSpeedControl {};

class VehicleLifecycleTest : public VehicleWorld {
 protected:
  /// A jeep with a roll cage of its own tag, made before the jeep wakes.
  Vehicle* JeepWithCage() {
    S().BeginConstruction();
    eng::GameObject* root = S().CreateGameObject("Jeep");
    BuildSpawnModel(*root, SpawnItemType::VehicleJeep);
    eng::GameObject* cage = S().CreateGameObject("Cage", &root->transform());
    cage->SetTag("Glass");
    cage->AddComponent<eng::BoxCollider>(eng::Vec3(0, 2, 0), eng::Vec3(1.6f, 0.2f, 2));
    root->AddComponent<TestSpeedHook>();
    Vehicle* v = SetupVehicle(*root, SpawnItemCategory::Vehicles, SpawnItemType::VehicleJeep);
    S().EndConstruction();
    return v;
  }
};

}  // namespace

TEST_F(VehicleLifecycleTest, DrivingTagsItsCollidersPlayerAndLeavingRestoresTheirOwnTags) {
  Vehicle* jeep = JeepWithCage();
  Frames(2);
  ASSERT_EQ(jeep->colliderObjects.size(), 2u);
  eng::GameObject* cage = jeep->transform().Find("Cage")->gameObject();
  ASSERT_NE(jeep->speedControl.Get(), nullptr);
  jeep->OnDrive();
  EXPECT_TRUE(jeep->speedControl->IsSpeedChangeEnabled());
  EXPECT_TRUE(jeep->fakeDriver->ActiveSelf());
  EXPECT_EQ(jeep->gameObject()->Tag(), "Player");
  EXPECT_EQ(cage->Tag(), "Player");
  EXPECT_EQ(jeep->Party(), CharacterParty::Ally);
  EXPECT_EQ(Battle().AllyCount(), 1);
  jeep->OnExit();
  EXPECT_FALSE(jeep->speedControl->IsSpeedChangeEnabled());
  EXPECT_FALSE(jeep->fakeDriver->ActiveSelf());
  EXPECT_EQ(jeep->gameObject()->Tag(), "Metal");
  EXPECT_EQ(cage->Tag(), "Glass");
  EXPECT_EQ(jeep->Party(), CharacterParty::NonTarget);
  EXPECT_EQ(Battle().AllyCount(), 0) << "no longer a target";
  jeep->OnExit();  // not driven: nothing
  EXPECT_EQ(cage->Tag(), "Glass");
}

TEST_F(VehicleLifecycleTest, AParkedVehicleDiesWithoutTouchingThePlayer) {
  Vehicle* car = Place(SpawnItemType::Buggy);
  Registry().AddSpawnedObject(car);
  Frames(2);
  auto& exits = Record(EventID::OnTryExit);
  auto& removed = Record(EventID::OnVehicleRemove);
  auto& dead = Record(EventID::OnCharacterDead);
  car->TakeDamage(10000);
  EXPECT_TRUE(exits.empty());
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(std::any_cast<IDriveable*>(removed[0]), static_cast<IDriveable*>(car));
  ASSERT_EQ(dead.size(), 1u);
  EXPECT_TRUE(Registry().SpawnedObjects().empty());
}

TEST_F(VehicleLifecycleTest, TheProcessorFollowsTheManagerOnlyWhileSelectedAndCopiesIt) {
  Vehicle* car = Place(SpawnItemType::VehicleSportsCar);
  Frames(1);
  VDK_InputProcessor& p = *car->inputProcessor;
  Drive(1, 0, -1, 0, 0.5f);
  EXPECT_EQ(p.inputs.throttleInput, 0.f) << "not selected: no input";
  p.SetSelected(true);
  Drive(1, 0, -1, 0, 0.1f);
  // Smoothed at 5 per second: 0.1 s of frames moves a value by 0.5.
  EXPECT_NEAR(p.inputs.throttleInput, 0.5f, 0.05f);
  EXPECT_NEAR(p.inputs.steerInput, -0.5f, 0.05f);
  Drive(1, 0, -1, 0, 0.2f);
  EXPECT_EQ(p.inputs.throttleInput, 1.f);
  // A copy: changing the processor's record leaves the manager's alone.
  p.inputs.throttleInput = 0.25f;
  EXPECT_EQ(VDK_InputManager::Ins()->inputs->throttleInput, 1.f);
  p.SetSelected(false);
  EXPECT_EQ(p.inputs.throttleInput, 0.f);
  EXPECT_EQ(VDK_InputManager::Ins()->inputs->throttleInput, 0.f);
  EXPECT_EQ(VDK_InputManager::Ins()->inputs->steerInput, 0.f);
}

TEST_F(VehicleLifecycleTest, TheTankStickPostsThrottleForwardBrakeBackAndZerosAtRest) {
  auto& throttle = Record(EventID::InputThrottle);
  auto& brake = Record(EventID::InputBrake);
  auto& steer = Record(EventID::InputSteering);
  const struct { eng::Vec2 stick; float throttle, brake, steer; } cases[] = {
      {{0, 0}, 0, 0, 0}, {{0, 1}, 1, 0, 0}, {{-0.5f, 0.3f}, 0.3f, 0, -0.5f}, {{0.5f, -0.6f}, 0, 0.6f, 0.5f}};
  for (const auto& c : cases) {
    throttle.clear();
    brake.clear();
    steer.clear();
    TankInputHandler::PostStick(c.stick);
    ASSERT_FALSE(throttle.empty());
    ASSERT_FALSE(brake.empty());
    ASSERT_EQ(steer.size(), 1u);
    // The last value of each event is what the input manager keeps.
    EXPECT_FLOAT_EQ(std::any_cast<float>(throttle.back()), c.throttle);
    EXPECT_FLOAT_EQ(std::any_cast<float>(brake.back()), c.brake);
    EXPECT_FLOAT_EQ(std::any_cast<float>(steer.back()), c.steer);
    EXPECT_FLOAT_EQ(VDK_InputManager::Ins()->inputs->throttleInput, c.throttle);
    EXPECT_FLOAT_EQ(VDK_InputManager::Ins()->inputs->brakeInput, c.brake);
  }
}
