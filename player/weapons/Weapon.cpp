#include "player/weapons/Weapon.h"

#include <algorithm>
#include <string>

#include "core/events/EventDispatcher.h"
#include "engine/core/Log.h"

void Weapon::Awake() {
  ammunitionCurrent = magazineSize;
  PostAmmunition();
}

float Weapon::GetFieldOfViewMultiplierAim() const {
  // Most weapons have no scope: the view keeps its field of view. Traced once per weapon while
  // the "weapon" channel is on (this is asked every frame).
  if (!warnedNoScope_ && eng::Log::IsChannelEnabled("weapon")) {
    warnedNoScope_ = true;
    eng::Log::Debug("weapon", "Weapon has no scope equipped!");
  }
  return 1.f;
}

float Weapon::GetFieldOfViewMultiplierAimWeapon() const { return GetFieldOfViewMultiplierAim(); }

void Weapon::Fire(float spreadMultiplier) {
  (void)spreadMultiplier;
  if (!IsFirearm()) return;
  ammunitionCurrent = std::clamp(ammunitionCurrent - 1, 0, magazineSize);
  PostAmmunition();
  if (ammunitionCurrent == 0) SetSlideBack(1);
}

void Weapon::FillAmmunition(int amount) {
  if (magazineSize <= 0) return;
  ammunitionCurrent = amount == 0 ? magazineSize : std::clamp(ammunitionCurrent + amount, 0, magazineSize);
  if (ammunitionCurrent > 0) SetSlideBack(0);
  PostAmmunition();
}

void Weapon::PostAmmunition() const {
  auto* hub = EventDispatcher::Ins();
  if (!hub) return;
  hub->Post<EventID::UpdateMainGunBullet>(std::to_string(ammunitionCurrent));
  if (weaponType == WeaponType::WormThumper)
    hub->Post<EventID::UpdateSpawnWormBullet>(std::to_string(ammunitionCurrent));
}
