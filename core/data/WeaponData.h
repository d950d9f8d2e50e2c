#pragma once
// HUD pictures of the weapons, and which of them the main-gun button takes.
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/OrderedMap.h"
#include "core/types/WeaponType.h"

struct WeaponStat {
  /// Picture name of the weapon for the HUD's main-gun button.
  std::string sprite;
  /// When equipped, the main-gun button takes this weapon's picture (and, but for the crowbar,
  /// its ammunition).
  bool isMainGun = false;
};

class WeaponData {
 public:
  static constexpr const char* kResource = "Catalogue/WeaponData.json";

  OrderedMap<WeaponType, WeaponStat> weapons;

  /// The row, or nullptr (no log: a weapon without a row is simply not a main gun).
  const WeaponStat* GetWeaponStat(WeaponType type) const { return weapons.Find(type); }
  /// True when the weapon has a row that marks it as a main gun.
  bool IsMainGun(WeaponType type) const {
    const WeaponStat* stat = weapons.Find(type);
    return stat && stat->isMainGun;
  }

  /// {"<weapon>": {"sprite", "isMainGun"}, ...}; bad rows skipped with a log line.
  static WeaponData FromJson(const nlohmann::ordered_json& doc, const std::string& source);
  static WeaponData Load(const std::string& resourcePath = kResource);
};
