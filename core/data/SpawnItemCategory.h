#pragma once
// The ten spawn-menu categories, one tab each, in tab order.
#include "engine/core/EnumTable.h"

#define PB_SPAWN_ITEM_CATEGORIES(X) \
  X(Nextbots, 0)                    \
  X(Enemies, 1)                     \
  X(Allies, 2)                      \
  X(Vehicles, 3)                    \
  X(Buildings, 4)                   \
  X(Syringes, 5)                    \
  X(Modes, 6)                       \
  X(Zombies, 7)                     \
  X(Animals, 8)                     \
  X(Bombs, 9)
PB_ENUM(SpawnItemCategory, PB_SPAWN_ITEM_CATEGORIES)
