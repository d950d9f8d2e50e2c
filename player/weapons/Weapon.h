#pragma once
// One item of the first-person character's inventory. Holds the handling figures the character
// reads (rate of fire, automatic, bolt action, reload rules, magazine) and the ammunition.
// What each type does when it fires beyond spending a round and telling the HUD (projectiles,
// the spawn step, the special guns) is added by the weapons' own behaviour classes.
#include <string>

#include "core/types/WeaponType.h"
#include "engine/core/Component.h"

class Weapon : public eng::Component {
 public:
  WeaponType weaponType = WeaponType::Handgun01;
  std::string weaponName;
  /// Walking speed factor while held.
  float multiplierMovementSpeed = 1;
  /// Fires while the button is held.
  bool automatic = false;
  bool boltAction = false;
  /// Rate of fire, rounds per minute; the shortest interval between shots is 60 / rate s.
  int roundsPerMinutes = 200;
  /// Reload inserts rounds one by one ("Reload Open").
  bool cycledReload = false;
  bool canReloadWhenFull = true;
  bool automaticReloadOnEmpty = false;
  float automaticReloadOnEmptyDelay = 0.25f;
  bool canReloadAimed = true;
  /// Rounds a full magazine holds; 0 means the weapon has no magazine (FillAmmunition does
  /// nothing then).
  int magazineSize = 30;
  /// Rounds in the magazine.
  int ammunitionCurrent = 0;
  /// Name of the arms' animation controller to use while held (empty: keep the current one).
  std::string animatorController;
  /// Clip names (AudioClips) played by the arms' states.
  std::string clipHolster = "holster", clipUnholster = "unholster", clipReload = "reload",
              clipReloadEmpty = "reload_empty", clipReloadOpen = "reload", clipReloadInsert = "reload",
              clipReloadClose = "reload", clipFireEmpty = "fire_empty", clipBoltAction = "bolt", clipFire = "shot_pistol";

  /// Magazine filled and the HUD's counter posted on the first frame.
  void Awake() override;

  WeaponType GetWeaponType() const { return weaponType; }
  float GetMultiplierMovementSpeed() const { return multiplierMovementSpeed; }
  int GetAmmunitionCurrent() const { return ammunitionCurrent; }
  /// The magazine size.
  int GetAmmunitionTotal() const { return magazineSize; }
  bool HasAmmunition() const { return ammunitionCurrent > 0; }
  bool IsFull() const { return ammunitionCurrent == magazineSize; }
  bool IsAutomatic() const { return automatic; }
  bool IsBoltAction() const { return boltAction; }
  bool HasCycledReload() const { return cycledReload; }
  bool CanReloadAimed() const { return canReloadAimed; }
  bool CanReloadWhenFull() const { return canReloadWhenFull; }
  bool GetAutomaticallyReloadOnEmpty() const { return automaticReloadOnEmpty; }
  float GetAutomaticallyReloadOnEmptyDelay() const { return automaticReloadOnEmptyDelay; }
  float GetRateOfFire() const { return float(roundsPerMinutes); }
  /// Field-of-view multipliers while aiming come from a scope; without one they are 1 (the
  /// missing scope is logged once per weapon).
  float GetFieldOfViewMultiplierAim() const;
  float GetFieldOfViewMultiplierAimWeapon() const;
  /// Firearms (AR01 … Sniper03) spend a round per shot and post UpdateMainGunBullet.
  bool IsFirearm() const { return int(weaponType) <= int(WeaponType::Sniper03); }
  /// True while the slide is held back after the last round.
  bool IsSlideBack() const { return slideBack_; }

  /// One shot: a firearm spends a round (clamped at 0), posts its count and holds the slide
  /// back when empty. The special guns spend nothing here.
  virtual void Fire(float spreadMultiplier);
  /// Stops a looping fire sound (none on the base weapon).
  virtual void CancelFire() {}
  /// Starts the weapon's own reload (the arms' animation calls FillAmmunition).
  virtual void Reload() {}
  /// Throws out one spent casing (weapons that have casings).
  virtual void EjectCasing() {}
  /// 0 fills the magazine; any other amount is added and clamped to 0 … magazine size.
  /// Posts UpdateMainGunBullet (and UpdateSpawnWormBullet for the worm thumper).
  void FillAmmunition(int amount);
  void SetSlideBack(int back) { slideBack_ = back != 0; }
  /// Posts the ammunition counters the HUD shows.
  void PostAmmunition() const;

 private:
  bool slideBack_ = false;
  mutable bool warnedNoScope_ = false;
};
