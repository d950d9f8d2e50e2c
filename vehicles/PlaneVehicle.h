#pragma once
// The plane: an armed vehicle whose weapon and flight are its PlaneController. Boarding turns
// gravity off, lifts it 5 units and hands it the HUD's plane controls; leaving turns the
// controller off and gravity back on, so it falls.
#include "vehicles/AttackableVehicle.h"

namespace eng {
class Rigidbody;
}
class PlaneController;

class PlaneVehicle : public AttackableVehicle {
 public:
  eng::Handle<eng::Rigidbody> rb;
  eng::Handle<PlaneController> planeController;

  void Awake() override;
  void OnDrive() override;
  void OnExit() override;

 protected:
  void ShowControls() override;
};
