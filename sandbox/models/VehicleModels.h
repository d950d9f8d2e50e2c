#pragma once
// Models of the vehicles (cars, trucks, tanks, plane, helicopter, motorbike, air board) and the
// platform vehicles of the Modes tab. The hull hangs on the vehicle bone "Body"; each wheel is
// its own child object named "WheelFL", "WheelFR", "WheelBL", "WheelBR" (and "WheelM" for a
// single front wheel) so the drivetrain can spin and steer it; rotors are "Rotor"/"TailRotor",
// the propeller "Propeller" and a tank's turret "Turret".
#include <optional>

#include "core/data/SpawnItemType.h"
#include "engine/core/GameObject.h"

/// Builds the vehicle model of type under root and returns its size (x width, y height,
/// z length), or nothing when type is not a vehicle kind.
std::optional<eng::Vec3> BuildVehicleModel(eng::GameObject& root, SpawnItemType type);
