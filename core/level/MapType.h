#pragma once
// The ten maps. Saved data names them by label, so labels and values are fixed.
#include "engine/core/EnumTable.h"

#define PB_MAP_TYPES(X) \
  X(BigCity, 0)         \
  X(FlatGrass, 1)       \
  X(GeneratedMaze, 2)   \
  X(HotelPortals, 3)    \
  X(GiantPits, 4)       \
  X(TheBackroom, 5)     \
  X(PropHunt, 6)        \
  X(Desert, 7)          \
  X(Farm, 8)            \
  X(Winter, 9)
PB_ENUM(MapType, PB_MAP_TYPES)

#define PB_SKYBOX_TYPES(X) X(Cloud, 0) X(Desert, 1) X(Winter, 2)
PB_ENUM(SkyboxType, PB_SKYBOX_TYPES)
