#pragma once
// The main-gun button of the HUDs: a tap selects the main gun; a second tap within the
// threshold toggles between the main gun and the crowbar; a tap right after a double tap
// selects the main gun again (so a triple tap toggles once, then switches back).
#include "core/types/WeaponType.h"

/// The weapon a tap at game time `now` selects; updates the tap time, the double-tap mark and
/// the melee flag the HUD keeps.
WeaponType MainGunTap(float now, float doubleClickThreshold, float& lastClickTime, bool& doubleClickDetected,
                      bool& isMelee, WeaponType mainGun);
/// The weapon the toggle selects: the main gun when the crowbar is in hand, else the crowbar;
/// flips isMelee.
WeaponType ToggleMainGunAndMelee(bool& isMelee, WeaponType mainGun);
