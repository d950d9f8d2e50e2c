#pragma once
// Hit points and bite damage of the backroom nextbots (fixed figures, not player-editable).
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/OrderedMap.h"
#include "core/data/SpawnItemType.h"

struct BackroomCharacterStat {
  int hp = 0;
  int atk = 0;
};

class BackroomCharacterData {
 public:
  static constexpr const char* kResource = "Catalogue/BackroomCharacterData.json";

  OrderedMap<SpawnItemType, BackroomCharacterStat> characters;

  /// The row, or nullptr with "Backroom character not contains type <t>".
  const BackroomCharacterStat* GetBackroomCharacterStat(SpawnItemType type) const;

  /// {"<type>": {"hp", "atk"}, ...}; both figures required, bad rows skipped with a log line.
  static BackroomCharacterData FromJson(const nlohmann::ordered_json& doc, const std::string& source);
  static BackroomCharacterData Load(const std::string& resourcePath = kResource);
};
