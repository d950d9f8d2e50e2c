#pragma once
// The content catalogue: per spawn-menu category, its entries keyed by SpawnItemType, both in
// authored order (the spawn menu lists them in that order).
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/OrderedMap.h"
#include "core/data/SpawnItemCategory.h"
#include "core/data/SpawnItemStat.h"
#include "core/data/SpawnItemType.h"

using SpawnItemMap = OrderedMap<SpawnItemType, SpawnItemStat>;

class SpawnItemData {
 public:
  /// The authored resource.
  static constexpr const char* kResource = "Catalogue/SpawnItemData.json";

  /// Categories in authored order, each with its entries in authored order.
  OrderedMap<SpawnItemCategory, SpawnItemMap> spawnItems;

  /// The entry, or nullptr with "Category <c> not exist!" / "Category not contain type <t>".
  const SpawnItemStat* GetSpawnItemStat(SpawnItemCategory category, SpawnItemType type) const;
  /// The first entry of that type across the categories in order, or nullptr with
  /// "Spawn item type: <t> not found!".
  const SpawnItemStat* GetSpawnItemStat(SpawnItemType type) const;
  /// The template of catalogue entry 1, the spawn gun's item before any choice; nullptr when
  /// the entry or its template is missing.
  const eng::Template* InitialSpawnItemTemplate() const;
  /// The category's entries, or nullptr with "Category <c> not exist!".
  const SpawnItemMap* GetSpawnItemMap(SpawnItemCategory category) const;

  /// The table from its JSON form: {"<category>": {"<type>": {entry}, ...}, ...}. Unknown
  /// labels and bad rows are skipped with a log line naming `source`.
  static SpawnItemData FromJson(const nlohmann::ordered_json& doc, const std::string& source);
  /// The table from a resource file; empty (with a log line) when it is missing or bad.
  static SpawnItemData Load(const std::string& resourcePath = kResource);
};
