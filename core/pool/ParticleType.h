#pragma once
// Short names of common particle effects, registered with ParticlePool::Shortcut. Values are fixed.
#include "engine/core/EnumTable.h"

#define PB_PARTICLE_TYPES(X) X(Hit, 0)
PB_ENUM(ParticleType, PB_PARTICLE_TYPES)
