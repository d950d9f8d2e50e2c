/*
 * Turns a spawn item type into the figures its vehicle is built from. A row starts with the
 * struct's defaults and its case writes over some of them, so changing a default also changes the
 * kinds that leave that field alone. Types without a case give an empty optional, which
 * SetupVehicle takes as a refusal to build.
 */
#include "vehicles/VehicleKinds.h"

std::optional<VehicleKind> VehicleKindOf(SpawnItemType type) {
  using T = SpawnItemType;
  using V = ::VehicleType;
  // No case sets brakeTorque, so it stays 0 and Wheels derives the brakes from the body's mass.
  VehicleKind k;
  switch (type) {
    case T::CarTruck:
      k.seat = {-0.45f, 1.35f, 1.5f}; k.hp = 600; k.engineTorque = 1700; k.maximumSpeed = 110; k.cameraDistance = 9; k.cameraHeight = 3.5f; break;
    case T::VehicleJeep:
      k.seat = {-0.4f, 1.05f, -0.1f}; k.hp = 500; k.engineTorque = 1300; k.maximumSpeed = 120; break;
    case T::VehicleSportsCar:
      k.seat = {-0.4f, 0.6f, -0.3f}; k.hp = 400; k.engineTorque = 1500; k.maximumSpeed = 180; k.cameraHeight = 2.5f; break;
    case T::Buggy:
    case T::DesertBuggy:
      k.seat = {0, 0.95f, -0.3f}; k.hp = 350; k.engineTorque = 1200; k.maximumSpeed = 130; k.cameraDistance = 7; break;
    case T::MonsterTruck:
      k.seat = {-0.5f, 2.5f, -0.2f}; k.hp = 900; k.engineTorque = 4500; k.maximumSpeed = 90; k.cameraDistance = 11; k.cameraHeight = 5; break;
    case T::Motorbike:
      k.seat = {0, 0.85f, -0.3f}; 
      k.hp = 250; k.engineTorque = 260; k.maximumSpeed = 140; k.balanceWheels = true; k.cameraDistance = 6; k.cameraHeight = 2.5f;
      break;
    case T::T72:
    case T::DesertTank:
      k.seat = {0.55f, 2.3f, -0.6f}; 
      k.vehicleType = V::Tank; k.hp = 2000; k.atk = 250; k.engineTorque = 12000; k.maximumSpeed = 45;
      // Five hidden wheels a side make ten driven wheels; a count above 0 also stops FindWheels
      // from looking for wheel models.
      k.steeringAngle = 22; k.hiddenWheelsPerSide = 5; k.cameraDistance = 13; k.cameraHeight = 6; k.turret = true;
      break;
    case T::RidingWorm:
      k.seat = {0, 2.2f, 0.5f}; 
      k.hp = 1500; k.engineTorque = 9000; k.maximumSpeed = 60; k.hiddenWheelsPerSide = 3;
      k.hiddenWheelRadius = 0.6f; k.cameraDistance = 14; k.cameraHeight = 7;
      break;
    case T::Plane:
      k.seat = {0, 1.55f, 2.0f}; k.vehicleType = V::Plane; k.hp = 800; k.atk = 200; k.flySpeed = 10; k.cameraDistance = 16; k.cameraHeight = 5; break;
    case T::VehicleHelicopter:
      k.seat = {0, 1.2f, 1.4f}; 
      k.vehicleType = V::Plane; k.hp = 700; k.atk = 150; k.flySpeed = 10; k.cameraDistance = 15; k.cameraHeight = 5;
      break;
    case T::AirBoard:
      // The Plane type alone selects the flight rig; atk 0 then leaves it without missiles.
      k.seat = {0, 0.4f, 0}; k.vehicleType = V::Plane; k.hp = 200; k.atk = 0; k.flySpeed = 10; k.cameraDistance = 5; k.cameraHeight = 2; break;
    default: return std::nullopt;
  }
  return k;
}
