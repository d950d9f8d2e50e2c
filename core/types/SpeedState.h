#pragma once
// The speed a backroom nextbot moves at, by phase of the round.
#include "engine/core/EnumTable.h"

#define PB_SPEED_STATES(X) X(Wander, 0) X(Chase, 1) X(Hunt, 2)
PB_ENUM(SpeedState, PB_SPEED_STATES)
