// The body's vehicle reach: a vehicle stays in reach while any of its colliders is inside, and
// one removed from the game leaves the list.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/PlayerTrigger.h"

namespace {
class ReachTest : public VehicleWorld {};
}  // namespace

TEST_F(ReachTest, AVehicleStaysInReachWhileAnyOfItsCollidersIs) {
  eng::GameObject* body = S().CreateGameObject("Body");
  AddVehicleReach(*body);
  auto* reach = body->GetComponentInChildren<PlayerTrigger>();
  ASSERT_NE(reach, nullptr);
  Vehicle* car = Place(SpawnItemType::VehicleJeep, {0, 0, 30});
  // A second collider on the vehicle, a bumper sticking out at the front.
  eng::GameObject* bumper = S().CreateGameObject("Bumper", &car->transform());
  bumper->transform().SetLocalPosition({0, 0.8f, 4.f});
  auto* bumperBox = bumper->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(1.5f, 0.3f, 1.5f));
  auto* hull = car->GetComponent<eng::BoxCollider>();
  Frames(2);
  reach->TriggerEnter(*hull);
  reach->TriggerEnter(*bumperBox);
  reach->TriggerEnter(*hull);  // repeats are harmless
  ASSERT_EQ(reach->driveableList.size(), 1u);
  reach->TriggerExit(*hull);
  EXPECT_EQ(reach->driveableList.size(), 1u) << "the bumper is still inside";
  reach->TriggerExit(*bumperBox);
  EXPECT_TRUE(reach->driveableList.empty());
  // Through the physics: the body walks up to the bumper only.
  body->transform().SetPosition({0, 0, 30 + 4 + 2.5f});
  Frames(3);
  ASSERT_EQ(reach->driveableList.size(), 1u);
  EXPECT_EQ(reach->driveableList.front(), static_cast<IDriveable*>(car));
  // Removed from the game: out of the list at once.
  EventDispatcher::Ins()->Post<EventID::OnVehicleRemove>(static_cast<IDriveable*>(car));
  EXPECT_TRUE(reach->driveableList.empty());
}
