#pragma once
// The music tracks, one per kind of screen. Values are fixed.
#include "engine/core/EnumTable.h"

#define PB_BGM_TYPES(X) \
  X(Menu, 0)            \
  X(Sandbox, 1)         \
  X(Backroom, 2)        \
  X(HideAndSeek, 3)
PB_ENUM(BGMType, PB_BGM_TYPES)
