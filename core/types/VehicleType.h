#pragma once
// Vehicle kinds; each selects the HUD control set shown while driving. Stored as an integer.
#include "engine/core/EnumTable.h"

#define PB_VEHICLE_TYPES(X) X(NormalCar, 0) X(Tank, 1) X(Plane, 2)
PB_ENUM(VehicleType, PB_VEHICLE_TYPES)
