#pragma once
// One row of the character data as stored: the kind's label and its figures.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNumbers.h"

struct JSONCharacterData {
  /// A SpawnItemType label.
  std::string spawnItemType;
  int hp = 0;
  int atk = 0;
  bool operator==(const JSONCharacterData&) const = default;
};

/// Every member is required: a row without one (or of the wrong kind) fails to convert.
template <class J>
void from_json(const J& j, JSONCharacterData& row) {
  row.spawnItemType = j.at("spawnItemType").template get<std::string>();
  row.hp = eng::RequireJsonNumber<int>(j.at("hp"), "hp");
  row.atk = eng::RequireJsonNumber<int>(j.at("atk"), "atk");
}

template <class J>
void to_json(J& j, const JSONCharacterData& row) {
  j = J{{"spawnItemType", row.spawnItemType}, {"hp", row.hp}, {"atk", row.atk}};
}
