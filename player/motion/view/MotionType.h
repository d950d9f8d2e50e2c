#pragma once
// What a view motion moves: the world camera or the held item (arms and weapon).
#include "engine/core/EnumTable.h"

#define PB_MOTION_TYPES(X) X(Camera, 0) X(Item, 1)
PB_ENUM(MotionType, PB_MOTION_TYPES)
