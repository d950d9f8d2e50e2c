#pragma once
// Handling figures of the 28 weapon kinds: rate, ammunition, reload kind, shot count, spread,
// launch speed, damage and the sound of a shot. One row per WeaponType, in value order.
#include "core/types/WeaponType.h"

namespace eng {
struct Template;
}

/// How a kind refills: by magazine, one round at a time, or by itself once empty.
enum class ReloadKind { Magazine, Cycled, AutomaticOnEmpty, None };

struct WeaponFigures {
  WeaponType type;
  /// Rounds per minute; the shortest gap between shots is 60 / rate s.
  int roundsPerMinutes;
  bool automatic;
  bool boltAction;
  /// Rounds a full magazine holds.
  int magazineSize;
  ReloadKind reload;
  /// Projectiles per shot and their cone (degrees of yaw and pitch).
  int shotCount;
  float spread;
  /// Launch speed, units/s.
  float projectileImpulse;
  /// Damage of each projectile.
  float damage;
  /// Walking speed factor while held.
  float movementSpeed;
  /// Synthesised clip of a shot (empty: silent).
  const char* fireClip;
};

/// The row of a kind.
const WeaponFigures& FiguresOf(WeaponType type);
