#pragma once
// The authored figures of every vehicle kind: what drives it, how strong it is and how it is
// rigged. One row per entry of the Vehicles category.
#include <optional>

#include "core/data/SpawnItemType.h"
#include "engine/core/Math.h"
#include "core/types/VehicleType.h"

struct VehicleKind {
  ::VehicleType vehicleType = ::VehicleType::NormalCar;
  int hp = 500;
  /// Damage of one shot; 0 for unarmed kinds.
  int atk = 0;
  float engineTorque = 1000;
  /// 0: two and a half times the mass (a firm stop of about 5 m/s² on four wheels).
  float brakeTorque = 0;
  float maximumSpeed = 100;
  float steeringAngle = 30;
  /// Hidden wheels per side for kinds without wheel models (tanks on tracks, the worm).
  int hiddenWheelsPerSide = 0;
  float hiddenWheelRadius = 0.45f;
  /// A two-wheeler rides with hidden balance wheels either side.
  bool balanceWheels = false;
  /// Chase camera: distance behind and height.
  float cameraDistance = 8, cameraHeight = 3;
  /// Flying kinds: flight speed and whether there is a boost.
  float flySpeed = 10;
  bool useNitro = true;
  bool turret = false;
  /// Where the driver figure sits, in the vehicle's space.
  eng::Vec3 seat{-0.4f, 1.0f, 0};
};

/// The row of a kind of the Vehicles category; nothing for other kinds.
std::optional<VehicleKind> VehicleKindOf(SpawnItemType type);
