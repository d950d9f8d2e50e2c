#pragma once
// Boarding and leaving a vehicle; Vehicle is the one implementation.
#include "core/types/VehicleType.h"

namespace eng {
class GameObject;
class Transform;
}

class IDriveable {
 public:
  virtual ~IDriveable() = default;

  /// Which control set the HUD shows while driving it.
  virtual ::VehicleType VehicleType() const = 0;
  /// The camera rig switched on while driving; nullptr when it has none.
  virtual eng::GameObject* DriveCamera() const = 0;
  /// Where the player's body is put when leaving.
  virtual eng::Transform* ExitPoint() const = 0;
  /// The player has boarded.
  virtual void OnDrive() = 0;
  /// The player has left.
  virtual void OnExit() = 0;
  /// True between OnDrive and OnExit (clearing code puts the driver out first).
  virtual bool IsDriving() const = 0;
};
