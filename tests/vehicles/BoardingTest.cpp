// Boarding, driving and leaving through the HUD's Drive and Exit buttons and the keys.
#include <gtest/gtest.h>

#include "tests/vehicles/VehicleGame.h"
#include "vehicles/VDK_Drivetrain.h"
#include "vehicles/VDK_InputProcessor.h"
#include "vehicles/VDK_Wheel.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {
class BoardingTest : public VehicleGame {};
}  // namespace

TEST_F(BoardingTest, Probe) {
  ASSERT_NE(EnterMap(), nullptr);
  Vehicle* v = PlaceAhead(SpawnItemType::CarTruck, 4.5f);
  ASSERT_NE(v, nullptr);
  Seconds(1);
  Run("expect visible btnDrive == true\ntap btnDrive\nframes 2\nexpect vehicle == CarTruck");
  auto* dt = v->GetComponent<VDK_Drivetrain>();
  printf("kin %d mass %f\n", v->GetComponent<eng::Rigidbody>()->IsKinematic(), v->GetComponent<eng::Rigidbody>()->Mass());
  Run("hold btnCarGas 1");
  printf("speed %f sel %d thr %f\n", dt->speed, v->inputProcessor->isSelected, v->inputProcessor->inputs.throttleInput);
  for (auto& w : dt->wheels) {
    auto* wc = w.wheelCollider->Collider();
    printf("wheel grounded %d rpm %f motor %f brake %f\n", wc->IsGrounded(), wc->Rpm(), wc->motorTorque, wc->brakeTorque);
  }
}
