/*
 * Turns the time of a tap into a weapon, holding no state of its own: the caller lends the tap
 * time, double-tap mark and melee flag by reference and must pass the same ones each time.
 */
#include "core/ui/hud/MainGunTap.h"

WeaponType ToggleMainGunAndMelee(bool& isMelee, WeaponType mainGun) {
  isMelee = !isMelee;
  return isMelee ? WeaponType::Crowbar : mainGun;
}

WeaponType MainGunTap(float now, float doubleClickThreshold, float& lastClickTime, bool& doubleClickDetected,
                      bool& isMelee, WeaponType mainGun) {
  WeaponType selected;
  if (now - lastClickTime <= doubleClickThreshold && !doubleClickDetected) {
    doubleClickDetected = true;
    selected = ToggleMainGunAndMelee(isMelee, mainGun);
  } else {
    doubleClickDetected = false;
    isMelee = false;
    selected = mainGun;
  }
  lastClickTime = now;
  return selected;
}
