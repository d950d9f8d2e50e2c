#pragma once
// The side a fighter is on. Stored as a 32-bit integer, so the values are fixed.
#include "engine/core/EnumTable.h"

/// Ally, Enemy and Neutral each have a battle list; NonTarget things are in none and are never
/// chosen as targets. The player body fights among the allies.
#define PB_CHARACTER_PARTIES(X) \
  X(Ally, 0)                    \
  X(Enemy, 1)                   \
  X(Neutral, 2)                 \
  X(NonTarget, 3)
PB_ENUM(CharacterParty, PB_CHARACTER_PARTIES)
