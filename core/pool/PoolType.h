#pragma once
// The object pools, one per kind of pooled unit. Values are fixed.
#include "engine/core/EnumTable.h"

#define PB_POOL_TYPES(X) \
  X(Default, 0)          \
  X(IceParticle, 1)      \
  X(IceHit, 2)
PB_ENUM(PoolType, PB_POOL_TYPES)
