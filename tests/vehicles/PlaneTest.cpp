// The plane in the booted game: boarded from the HUD it rises 5 units and hovers, boosts along
// its nose, rolls with the roll button, and fires missiles from alternate muzzles at what the
// screen centre shows, none when the aim finds nothing.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/vehicles/VehicleGame.h"
#include "vehicles/PlaneCameraFollow.h"
#include "vehicles/PlaneController.h"
#include "vehicles/PlaneVehicle.h"
#include "vehicles/FlightSound.h"
#include "engine/audio/AudioSource.h"
#include "vehicles/VehicleKeys.h"
#include "engine/ui/Joystick.h"

namespace {
class PlaneTest : public VehicleGame {
 protected:
  PlaneVehicle* BoardPlane() {
    if (!EnterMap()) return nullptr;
    auto* plane = dynamic_cast<PlaneVehicle*>(PlaceAhead(SpawnItemType::Plane, 7.f));
    if (!plane) return nullptr;
    Seconds(1);
    groundY = plane->transform().Position().y;
    Run("tap btnDrive\nexpect vehicle == Plane\nexpect visible planeUI == true");
    return plane;
  }
  float groundY = 0;
};
}  // namespace

TEST_F(PlaneTest, HoversBoostsAlongTheNoseAndRolls) {
  PlaneVehicle* plane = BoardPlane();
  ASSERT_NE(plane, nullptr);
  PlaneController* pc = plane->planeController.Get();
  EXPECT_NEAR(plane->transform().Position().y, groundY + 5, 0.2f) << "lifted 5 units";
  EXPECT_FALSE(plane->rb->UseGravity());
  auto* engine = plane->GetComponent<FlightSound>();
  ASSERT_NE(engine, nullptr);
  Frames(1);
  EXPECT_TRUE(engine->source->IsPlaying());
  Run("frames 2\nexpect visible NitroVFX == true");
  EXPECT_TRUE(pc->nitroVFX->ActiveSelf());
  // Stick released, no boost: it stands still in the air.
  const eng::Vec3 hover = plane->transform().Position();
  Run("wait 1");
  EXPECT_LT(glm::length(plane->transform().Position() - hover), 0.05f);
  // Boost while pushing the stick sideways: straight along the nose at 10 × 1.5.
  const eng::Vec3 nose = plane->transform().Forward();
  const eng::Vec3 from = plane->transform().Position();
  Run("key D down\nhold btnPlaneNitro 1\nkey D up");
  const eng::Vec3 flown = plane->transform().Position() - from;
  EXPECT_NEAR(glm::dot(flown, nose), 15.f, 0.6f);
  // (the frames of "key D" before and after the hold fly sideways)
  EXPECT_NEAR(glm::length(flown - nose * glm::dot(flown, nose)), 0.f, 0.5f) << "not sideways";
  Run("frames 2");
  EXPECT_FALSE(pc->isNitro);
  // The stick alone flies along the wing at the flight speed.
  Run("key D down\nwait 0.2");
  EXPECT_NEAR(glm::dot(plane->rb->Velocity(), plane->transform().Right()), 10.f, 0.01f);
  Run("key D up\nframes 2");
  // A drag to the right turns the nose right; a drag up lifts it.
  const float yaw0 = plane->transform().EulerAngles().y;
  Run("drag 700 300 1300 300 0.8");
  EXPECT_GT(eng::WrapAngle(plane->transform().EulerAngles().y - yaw0), 10.f);
  Run("drag 900 500 900 300 0.5");
  EXPECT_LT(eng::WrapAngle(plane->transform().EulerAngles().x), -5.f) << "nose up";
  plane->transform().SetEulerAngles({0, plane->transform().EulerAngles().y, 0});
  Run("frames 2");
  // Holding the right roll button for 1 s: the camera rolls +5 degrees, the plane -5 about its nose.
  const eng::Vec3 upBefore = plane->transform().Up();
  const float dutchBefore = pc->cameraFollow->dutch;
  Run("hold btnPlaneRollRight 1");
  EXPECT_NEAR(pc->cameraFollow->dutch - dutchBefore, 5.f, 0.25f);
  const float rolled = glm::degrees(std::acos(std::clamp(glm::dot(upBefore, plane->transform().Up()), -1.f, 1.f)));
  EXPECT_NEAR(rolled, 5.f, 0.25f);
  EXPECT_LT(glm::dot(glm::cross(upBefore, plane->transform().Up()), plane->transform().Forward()), 0)
      << "turned by -5 degrees about its own forward axis";
  // Leaving: the controller stops, gravity returns and boost is released.
  pc->ActiveNitro(true);
  Run("tap btnExit");
  EXPECT_TRUE(plane->rb->UseGravity());
  EXPECT_FALSE(pc->IsEnabled());
  EXPECT_FALSE(pc->isNitro);
  Frames(1);
  EXPECT_FALSE(engine->source->IsPlaying());
}

TEST_F(PlaneTest, MissilesLeaveRightThenLeftAndNoneOnAMiss) {
  PlaneVehicle* plane = BoardPlane();
  ASSERT_NE(plane, nullptr);
  PlaneController* pc = plane->planeController.Get();
  // Nose and camera up into the empty sky: the aim ray meets nothing, nothing is fired, and
  // the cooldown is spent all the same.
  plane->transform().SetEulerAngles({-30, 0, 0});
  Run("frames 2\nhold btnPlaneFire 0.1");
  EXPECT_EQ(pc->missilesFired, 0);
  EXPECT_FALSE(plane->canAttack);
  // Nose down at the ground: right muzzle first, then left, one per cooldown.
  plane->transform().SetEulerAngles({40, 0, 0});
  Run("wait 1.6\nkey F down\nframes 2");
  EXPECT_EQ(pc->missilesFired, 1);
  EXPECT_TRUE(pc->lastShotRight);
  Run("wait 1.55\nkey F up");
  EXPECT_EQ(pc->missilesFired, 2) << "F goes through the fire binding: the cooldown holds";
  EXPECT_FALSE(pc->lastShotRight);
}
