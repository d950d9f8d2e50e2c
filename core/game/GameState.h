#pragma once
// Game states and the small enumerations and payloads of the game's spine.
#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"

#define PB_GAME_STATES(X) \
  X(MainMenu, 0)          \
  X(Editor, 1)            \
  X(Gameplay, 2)          \
  X(Pause, 3)             \
  X(Backroom, 4)          \
  X(BackroomPrepare, 5)   \
  X(PropHunt, 6)          \
  X(PropHuntPrepare, 7)
PB_ENUM(GameState, PB_GAME_STATES)

/// Payload of OnPlayerRevive / OnPlayerReviveAds.
#define PB_GAME_MODES(X) X(Sandbox, 0) X(Backroom, 1)
PB_ENUM(GameMode, PB_GAME_MODES)

#define PB_DEATH_TYPES(X) X(Normal, 0) X(Cauldron, 1)
PB_ENUM(DeathType, PB_DEATH_TYPES)

/// Payload of OnPlayerDead: where the death camera goes.
struct PlayerDeathData {
  DeathType deathType = DeathType::Normal;
  eng::Vec3 position{0};
  /// Euler degrees; the death camera uses x and z, with y = 0.
  eng::Vec3 rotation{0};
};
