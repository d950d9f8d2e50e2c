#pragma once
// Builds the weapon of one inventory slot: the typed weapon with its kind's figures, a muzzle
// with its flash, a casing socket, a sound source, and the crowbar's swing for the crowbar.
#include "core/types/WeaponType.h"

namespace eng {
class GameObject;
}
class FiringWeapon;

/// Adds a configured FiringWeapon (and its parts) to `slot`. The weapon wakes with its figures
/// set, so its magazine starts full. Returns the weapon.
FiringWeapon* AddPlayerWeapon(eng::GameObject& slot, WeaponType type);
/// Copies the kind's row of the weapon table onto the weapon (rate, ammunition, reload kind,
/// shots, spread, speed, damage, projectile, sound).
void ApplyWeaponFigures(FiringWeapon& weapon, WeaponType type);
