#pragma once
// The weapon the player sees in hand: a low-poly model per weapon kind, held by two gloved
// hands, placed so its barrel ends at the weapon's muzzle. Drawn by the weapon camera (the
// slot's layer is set by the body's setup).
#include "core/types/WeaponType.h"

namespace eng {
class GameObject;
}

/// Adds the view model under the weapon's slot (the object holding its Weapon).
void AddWeaponViewModel(eng::GameObject& weaponSlot, WeaponType type);
