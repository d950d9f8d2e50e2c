// The car drivetrain on a fixture car (front wheels steer, rear wheels drive and hold the
// handbrake, all four brake): one table of torques, steering and the reverse switch for one
// physics step each, then the whole car on the ground.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/VDK_RigidStabilizer.h"
#include "vehicles/VDK_Wheel.h"
#include "vehicles/VDK_Audio.h"
#include "engine/audio/AudioSource.h"

namespace {

class DrivetrainTest : public VehicleWorld {
 protected:
  void SetUp() override {
    VehicleWorld::SetUp();
    car = Place(SpawnItemType::CarTruck);
    ASSERT_NE(car, nullptr);
    Frames(1);
    dt = &Drivetrain(*car);
    // Driven: the parking brake of a parked car stays off.
    car->inputProcessor->isSelected = true;
    ASSERT_EQ(dt->wheels.size(), 4u);
    dt->engineTorque = 1000;
    dt->brakeTorque = 1000;
    dt->finalDriveRatio = 3.2f;
    dt->maximumSpeed = 100;
    dt->highSpeedSteerAngle = 100;
    for (VDK_Wheels& w : dt->wheels) {
      const bool front = w.wheelCollider->transform().LocalPosition().z > 0;
      w.isSteering = front;
      w.steeringAngle = 25;
      w.isTraction = !front;
      w.isBrake = true;
      w.isHandbrake = !front;
    }
  }
  eng::WheelCollider& Wc(size_t i) { return *dt->wheels[i].wheelCollider->Collider(); }
  bool Front(size_t i) const { return dt->wheels[i].isSteering; }

  Vehicle* car = nullptr;
  VDK_Drivetrain* dt = nullptr;
};

struct StepCase {
  const char* what;
  float throttle, brake, steer, handbrake;
  float speedKmh;       ///< body speed before the step(s)
  float reverseTimer;   ///< reverse timer before the step(s)
  int steps;
  // Expected after the last step:
  float motorRear, brakeFront, brakeRear, steerFront;
  int direction;
  float timerAfter;     ///< < 0: not checked
};

const StepCase kCases[] = {
    // Two traction wheels share the engine: each gets half of 1000 × 3.2 × throttle.
    {"throttle shared by two traction wheels", 1, 0, 0, 0, 0, 0, 1, 1600, 0, 0, 0, 1, 0},
    {"half throttle", 0.5f, 0, 0, 0, 20, 0, 1, 800, 0, 0, 0, 1, -1},
    // At the top speed no traction wheel gets motor torque.
    {"no torque at the top speed", 1, 0, 0, 0, 100, 0, 1, 0, 0, 0, 0, 1, -1},
    // Brake held fully at rest for 0.1 s: reverse, the brake drives backwards and the
    // throttle (none here) brakes.
    {"brake held at rest reverses", 0, 1, 0, 0, 0, 0, 7, -1600, 0, 0, 0, -1, 0.14f},
    {"in reverse the throttle brakes", 0.4f, 0, 0, 0, 30, 0.2f, 1, 0, 100, 100, 0, -1, 0.2f},
    // Brake at 0.5 while stopped: the timer neither grows nor resets.
    {"half brake keeps the reverse timer", 0, 0.5f, 0, 0, 0, 0.05f, 1, 0, 125, 125, 0, 1, 0.05f},
    {"brake released at rest resets the timer", 0, 0.2f, 0, 0, 0, 0.05f, 1, 0, 50, 50, 0, 1, 0},
    // A foot brake of at least 5 on a brake wheel suppresses the handbrake for the step.
    {"foot brake suppresses the handbrake", 0, 0.02f, 0, 1, 30, 0, 1, 0, 5, 5, 0, 1, -1},
    {"handbrake alone holds the rear", 0, 0, 0, 1, 30, 0, 1, 0, 0, 500, 0, 1, -1},
    // Steering 1 at 50 km/h with 25 degrees: 25 × (1 − 0.75 × 0.5).
    {"steering cut by speed", 0, 0, 1, 0, 50, 0, 1, 0, 0, 0, 15.625f, 1, -1},
    {"full steering at rest", 0, 0, -1, 0, 0, 0, 1, 0, 0, 0, -25, 1, -1},
    {"a quarter of the steering at high speed", 0, 0, 1, 0, 150, 0, 1, 0, 0, 0, 6.25f, 1, -1},
};

}  // namespace

TEST_F(DrivetrainTest, OneStepTable) {
  eng::Rigidbody& body = Body(*car);
  for (const StepCase& c : kCases) {
    SCOPED_TRACE(c.what);
    dt->timerForReverse = c.reverseTimer;
    dt->direction = c.reverseTimer >= 0.1f ? -1 : 1;
    for (int i = 0; i < c.steps; ++i) {
      car->inputProcessor->inputs = {c.throttle, c.steer, c.brake, c.handbrake};
      body.SetVelocity(car->transform().Forward() * (c.speedKmh / 3.6f));
      dt->speed = c.speedKmh;
      dt->FixedUpdate();
    }
    EXPECT_EQ(dt->direction, c.direction);
    if (c.timerAfter >= 0) {
      EXPECT_NEAR(dt->timerForReverse, c.timerAfter, 1e-4f);
    }
    for (size_t i = 0; i < dt->wheels.size(); ++i) {
      EXPECT_NEAR(Wc(i).motorTorque, Front(i) ? 0.f : c.motorRear, 1e-3f) << "wheel " << i;
      EXPECT_NEAR(Wc(i).brakeTorque, Front(i) ? c.brakeFront : c.brakeRear, 1e-3f) << "wheel " << i;
      EXPECT_NEAR(Wc(i).steerAngle, Front(i) ? c.steerFront : 0.f, 1e-3f) << "wheel " << i;
    }
  }
}

TEST_F(DrivetrainTest, ThrottleAndSteeringMoveTheCarAndHoldingTheBrakeBacksItUp) {
  car->inputProcessor->SetSelected(true);
  const eng::Vec3 start = car->transform().Position();
  Drive(1, 0, 0, 0, 2);
  const float ahead = glm::dot(car->transform().Position() - start, eng::Vec3(0, 0, 1));
  EXPECT_GT(ahead, 2.5f);
  EXPECT_GT(dt->speed, 15.f);
  EXPECT_GT(dt->currentEngineRPM, dt->minimumEngineRPM);
  // The engine sound follows: full "on" volume at full throttle, pitch up with the rpm.
  auto* sound = car->GetComponent<VDK_Audio>();
  ASSERT_NE(sound, nullptr);
  eng::AudioSource* on = sound->engineOnSource.Get();
  eng::AudioSource* off = sound->engineOffSource.Get();
  ASSERT_TRUE(on && off);
  EXPECT_TRUE(on->IsPlaying());
  EXPECT_TRUE(on->loop);
  EXPECT_EQ(on->spatialBlend, 1.f);
  EXPECT_NEAR(on->volume, 1.f, 1e-4f);
  EXPECT_NEAR(off->volume, 0.f, 1e-4f);
  EXPECT_GT(on->pitch, sound->minimumPitch);
  Drive(0.6f, 0, 1, 0, 1.5f);
  EXPECT_GT(car->transform().Position().x, start.x + 0.5f) << "steering right turns towards +x";
  // Brake to a stop, keep holding: it reverses (with brakes strong enough to stop in time).
  dt->brakeTorque = 5000;
  Drive(0, 1, 0, 0, 4);
  EXPECT_EQ(dt->direction, -1);
  const eng::Vec3 v = Body(*car).Velocity();
  EXPECT_LT(glm::dot(v, car->transform().Forward()), -0.5f);
  EXPECT_LT(std::fabs(car->transform().Up().y - 1.f), 0.05f) << "stays on its wheels";
  car->inputProcessor->SetSelected(false);
  Frames(1);
  EXPECT_FALSE(on->IsPlaying()) << "a parked engine is off";
}

TEST(RigidStabilizer, PredictedUpTurnsWithTheSpinAndStaysPutWithoutIt) {
  const eng::Vec3 up(0, 1, 0);
  EXPECT_EQ(VDK_RigidStabilizer::PredictedUp(up, eng::Vec3(0), 20, 0.5f, 100), up);
  const eng::Vec3 turned = VDK_RigidStabilizer::PredictedUp(up, {0, 0, 2}, 10, 0.5f, 100);
  EXPECT_TRUE(eng::IsFinite(turned));
  // 10 m/s × 57.29578 × 0.5 ÷ 100 = 2.865 degrees about +z.
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(turned, up))), 2.865f, 1e-2f);
  EXPECT_LT(turned.x, 0);
}

