#pragma once
// Blast figures of every bomb kind.
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/OrderedMap.h"
#include "core/data/SpawnItemType.h"

struct BombStat {
  /// Reach of the blast, in world units.
  float explosionRadius = 0.f;
  /// Hit points before it goes off.
  int hp = 0;
  /// Damage at the centre of the blast.
  int damage = 0;
  /// Strength of the blast's push.
  float explosionPower = 0.f;
};

class BombData {
 public:
  static constexpr const char* kResource = "Catalogue/BombData.json";

  OrderedMap<SpawnItemType, BombStat> bombs;

  /// The row, or nullptr with "Bomb type <t> not found!".
  const BombStat* GetBombStat(SpawnItemType type) const;

  /// {"<type>": {"explosionRadius", "hp", "damage", "explosionPower"}, ...}; every figure is
  /// required, and a row missing one is skipped with a log line.
  static BombData FromJson(const nlohmann::ordered_json& doc, const std::string& source);
  static BombData Load(const std::string& resourcePath = kResource);
};
