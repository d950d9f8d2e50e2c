// The car drivetrain on a fixture car: torques, brakes, steering and the reverse switch.
#include <gtest/gtest.h>

#include "engine/physics/WheelCollider.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/VDK_Wheel.h"

namespace {
class DrivetrainTest : public VehicleWorld {};
}  // namespace

TEST_F(DrivetrainTest, Probe) {
  Vehicle* v = Place(SpawnItemType::CarTruck, {0, 0.5f, 0});
  ASSERT_NE(v, nullptr);
  Seconds(1.5f);
  auto& dt = Drivetrain(*v);
  for (auto& w : dt.wheels) {
    auto* wc = w.wheelCollider->Collider();
    printf("wheel grounded %d rpm %f pos %s\n", wc->IsGrounded(), wc->Rpm(), eng::ToString(wc->transform().Position()).c_str());
  }
  printf("pos %s\n", eng::ToString(v->transform().Position()).c_str());
  v->inputProcessor->SetSelected(true);
  Drive(1, 0, 0, 0, 2);
  printf("speed %f pos %s\n", dt.speed, eng::ToString(v->transform().Position()).c_str());
  for (auto& w : dt.wheels) printf("torque %f brake %f\n", w.wheelCollider->Collider()->motorTorque, w.wheelCollider->Collider()->brakeTorque);
}
