#pragma once
// The 28 weapon kinds. The values travel in events and HUD requests, so they are fixed.
#include "engine/core/EnumTable.h"

/// 0-17 are firearms; the rest are the special guns and the melee weapon.
#define PB_WEAPON_TYPES(X) \
  X(AR01, 0)               \
  X(AR02, 1)               \
  X(AR03, 2)               \
  X(GL01, 3)               \
  X(Handgun01, 4)          \
  X(Handgun02, 5)          \
  X(Handgun03, 6)          \
  X(Handgun04, 7)          \
  X(RL01, 8)               \
  X(Shotgun01, 9)          \
  X(SMG01, 10)             \
  X(SMG02, 11)             \
  X(SMG03, 12)             \
  X(SMG04, 13)             \
  X(SMG05, 14)             \
  X(Sniper01, 15)          \
  X(Sniper02, 16)          \
  X(Sniper03, 17)          \
  X(SpawnGun, 18)          /* places the chosen spawn-menu item */ \
  X(Stinger, 19)           /* steerable rocket */ \
  X(ToolGun, 20)           /* syringe darts */ \
  X(FlameThrower, 21)      \
  X(WaterGun, 22)          \
  X(PortalGun, 23)         \
  X(Crowbar, 24)           /* melee */ \
  X(BalloonGun, 25)        \
  X(WormThumper, 26)       \
  X(IceGun, 27)
PB_ENUM(WeaponType, PB_WEAPON_TYPES)
static_assert(eng::EnumCount<WeaponType>() == 28);
