/*
 * Builds a four-wheeled car on flat ground and checks that it rests on its springs, drives, steers
 * and stops. SetUp lets the car settle before each test, so every test starts from rest. Drive
 * writes the controls to the wheels and advances the simulation, and the tests then read speed,
 * heading and height from the body and transform.
 */
#include "engine/physics/WheelCollider.h"
#include "engine/physics/tests/PhysicsFixture.h"

namespace eng::test {

class WheelTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Ground(400);
    car = scene->CreateGameObject("Car");
    car->transform().SetPosition(Vec3(0, 1.0f, 0));
    body = car->AddComponent<Rigidbody>();
    body->SetMass(1350);
    // Level with the wheel mounts and below the box's centre at 0.2, which helps the car stay
    // upright in the turn.
    body->SetCenterOfMass(Vec3(0, -0.2f, 0));
    car->AddComponent<BoxCollider>(Vec3(0, 0.2f, 0), Vec3(1.8f, 0.6f, 4));
    // Wheels with positive z go to front, the others to rear; front[0] is the one at x = -0.8.
    for (float x : {-0.8f, 0.8f})
      for (float z : {-1.4f, 1.4f}) {
        GameObject* w = scene->CreateGameObject("Wheel", &car->transform());
        w->transform().SetLocalPosition(Vec3(x, -0.2f, z));
        WheelCollider* wc = w->AddComponent<WheelCollider>();
        wc->radius = 0.4f;
        (z > 0 ? front : rear).push_back(wc);
      }
    Steps(100);  // settle on the suspension
  }
  // Torque goes to the rear wheels, steering to the front, brakes to all four. The values stay on
  // the wheels after the call, so each call passes all three: a zero torque here is what ends an
  // earlier drive.
  void Drive(float torque, float steer, float brake, int steps) {
    for (int i = 0; i < steps; ++i) {
      for (WheelCollider* w : rear) w->motorTorque = torque;
      for (WheelCollider* w : front) w->steerAngle = steer;
      for (WheelCollider* w : front) w->brakeTorque = brake;
      for (WheelCollider* w : rear) w->brakeTorque = brake;
      Steps(1);
    }
  }
  float ForwardSpeed() const { return glm::dot(body->Velocity(), car->transform().Forward()); }

  GameObject* car = nullptr;
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> front, rear;
};

TEST_F(WheelTest, RestsOnItsSuspension) {
  for (WheelCollider* w : front) EXPECT_TRUE(w->IsGrounded());
  for (WheelCollider* w : rear) EXPECT_TRUE(w->IsGrounded());
  EXPECT_LT(glm::length(body->Velocity()), 0.05f);
  float y = car->transform().Position().y;
  EXPECT_GT(y, 0.4f);  // held above the ground by the springs, body clear of it
  EXPECT_LT(y, 1.0f);
  WheelHit hit;
  ASSERT_TRUE(front[0]->GetGroundHit(hit));
  // Each wheel carries a quarter of the weight: 1350 * 9.81 / 4 is about 3311, accepted within 20
  // percent, about 662.
  EXPECT_NEAR(hit.force, 1350 * 9.81f / 4, 1350 * 9.81f / 4 * 0.2f);
  Vec3 pos;
  Quat rot;
  front[0]->GetWorldPose(pos, rot);
  EXPECT_NEAR(pos.y, 0.4f, 0.03f);  // the wheel centre one radius above the ground
}

TEST_F(WheelTest, AcceleratesSteersAndBrakes) {
  Drive(800, 0, 0, 200);
  float speed = ForwardSpeed();
  EXPECT_GT(speed, 5.f);
  EXPECT_NEAR(car->transform().Position().x, 0, 0.5f);  // straight
  EXPECT_GT(rear[0]->Rpm(), 50.f);

  float headingBefore = car->transform().EulerAngles().y;
  Drive(300, 20, 0, 100);
  // The difference is wrapped because the heading can jump by a full turn between the two
  // readings.
  float turned = WrapAngle(car->transform().EulerAngles().y - headingBefore);
  EXPECT_GT(turned, 20.f);  // positive steer turns right
  EXPECT_GT(car->transform().Position().x, 1.f);
  EXPECT_GT(car->transform().Up().y, 0.95f);  // still upright

  Drive(0, 0, 3000, 200);
  EXPECT_LT(glm::length(body->Velocity()), 0.3f);
  EXPECT_GT(car->transform().Up().y, 0.95f);
}

}  // namespace eng::test
