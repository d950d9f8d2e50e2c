#pragma once
// The interface sounds played through the effect shells. Values are fixed.
#include "engine/core/EnumTable.h"

#define PB_SFX_TYPES(X) X(ButtonClick, 0)
PB_ENUM(SFXType, PB_SFX_TYPES)
