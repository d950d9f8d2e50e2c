/*
 * Reads the spawn catalogue from JSON into nested ordered maps, category first and then type, and
 * answers lookups on them. Load passes the parsed document to FromJson, which checks each row
 * before inserting it. The lookups return pointers into those maps, so they hold only while the
 * table lives and gets no new entries. A failed lookup logs an error and gives nullptr.
 */
#include "core/data/SpawnItemData.h"

#include "core/data/CatalogueReader.h"
#include "core/types/SyringeType.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"

const SpawnItemStat* SpawnItemData::GetSpawnItemStat(SpawnItemCategory category, SpawnItemType type) const {
  const SpawnItemMap* map = spawnItems.Find(category);
  if (!map) {
    eng::Log::Error("Category " + eng::EnumName(category) + " not exist!");
    return nullptr;
  }
  const SpawnItemStat* stat = map->Find(type);
  if (!stat) eng::Log::Error("Category not contain type " + eng::EnumName(type));
  return stat;
}

const SpawnItemStat* SpawnItemData::GetSpawnItemStat(SpawnItemType type) const {
  // A type may stand in several categories, since duplicates are refused only within one; the
  // category listed first in the catalogue then wins.
  for (const auto& [category, map] : spawnItems)
    if (const SpawnItemStat* stat = map.Find(type)) return stat;
  eng::Log::Error("Spawn item type: " + eng::EnumName(type) + " not found!");
  return nullptr;
}

const SpawnItemMap* SpawnItemData::GetSpawnItemMap(SpawnItemCategory category) const {
  const SpawnItemMap* map = spawnItems.Find(category);
  if (!map) eng::Log::Error("Category " + eng::EnumName(category) + " not exist!");
  return map;
}

namespace {

eng::Color ReadColor(const nlohmann::ordered_json& row) {
  auto it = row.find("color");
  if (it == row.end()) return eng::Color::White();
  const auto& c = *it;
  // Three numbers leave alpha at 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1); [1, 0.5] throws. The
  // exception is of the same family that at() and value() throw, so a bad color drops the row like
  // any other bad member.
  if (!c.is_array() || (c.size() != 3 && c.size() != 4))
    throw nlohmann::json::other_error::create(501, "color must be [r, g, b] or [r, g, b, a]", &c);
  return {eng::RequireJsonNumber<float>(c[0], "color"), eng::RequireJsonNumber<float>(c[1], "color"),
          eng::RequireJsonNumber<float>(c[2], "color"), c.size() == 4 ? eng::RequireJsonNumber<float>(c[3], "color") : 1.f};
}

}  // namespace

SpawnItemData SpawnItemData::FromJson(const nlohmann::ordered_json& doc, const std::string& source) {
  SpawnItemData data;
  if (!doc.is_object()) {
    eng::Log::Error(source + ": not a JSON object, table left empty");
    return data;
  }
  CatalogueReader::ForEachKeyed<SpawnItemCategory>(doc, source, "SpawnItemCategory", [&](SpawnItemCategory category,
                                                                                       const auto& rows) {
    // Checked before the map is made, so a category of the wrong kind leaves no entry behind.
    if (!rows.is_object()) throw nlohmann::json::other_error::create(501, "a category must be an object", &rows);
    // operator[] makes the category even if all its rows turn out bad, so it then exists but is
    // empty. The reference points into the vector behind spawnItems: adding a category while the
    // rows are read would leave it dangling.
    SpawnItemMap& map = data.spawnItems[category];
    CatalogueReader::ForEachKeyed<SpawnItemType>(rows, source, "SpawnItemType", [&](SpawnItemType type,
                                                                                   const auto& row) {
      SpawnItemStat stat;
      // A row without "specialize" is an ordinary Spawnable entry. An unknown label is not given
      // that default: the return leaves only this row's callback, and the next row goes on.
      std::string specialize = row.value("specialize", std::string("Spawnable"));
      auto parsed = eng::EnumParse<SpawnItemSpecialize>(specialize);
      if (!parsed) {
        CatalogueReader::LogUnknownLabel(source, "SpawnItemSpecialize", specialize);
        return;
      }
      stat.Specialize = *parsed;
      stat.Color = ReadColor(row);
      stat.Sprite = row.value("icon", std::string());
      stat.TemplateName = row.value("template", std::string());
      stat.Name = row.value("name", std::string());
      stat.isAds = row.value("isAds", false);
      // The tool gun fires the syringe named by the entry: any other name could never be fired.
      if (stat.Specialize == SpawnItemSpecialize::ToolGun && !eng::EnumParse<SyringeType>(stat.Name)) {
        CatalogueReader::LogBadRow(source, eng::EnumLabel(type), "syringe name \"" + stat.Name +
                                                                     "\" is not a SyringeType label");
        return;
      }
      if (!map.Insert(type, std::move(stat)))
        CatalogueReader::LogBadRow(source, eng::EnumLabel(type), "listed twice in one category");
    });
  });
  return data;
}

SpawnItemData SpawnItemData::Load(const std::string& resourcePath) {
  auto doc = CatalogueReader::ReadObject(resourcePath);
  return doc ? FromJson(*doc, resourcePath) : SpawnItemData{};
}

const eng::Template* SpawnItemData::InitialSpawnItemTemplate() const {
  // Asks for the type with value 1, which is MonsterBrute, not for the first row of the catalogue.
  // The template is looked up by name at each call, so the result can be nullptr now and valid
  // once that template exists.
  const SpawnItemStat* stat = GetSpawnItemStat(SpawnItemType(1));
  return stat ? stat->Template() : nullptr;
}
