/*
 * Turns the authored bomb table into typed rows keyed by spawn item type, by way of Load and then
 * FromJson, and answers lookups from them.
 */
#include "core/data/BombData.h"

#include "core/data/CatalogueReader.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"

const BombStat* BombData::GetBombStat(SpawnItemType type) const {
  const BombStat* stat = bombs.Find(type);
  if (!stat) eng::Log::Error("Bomb type " + eng::EnumName(type) + " not found!");
  return stat;
}

BombData BombData::FromJson(const nlohmann::ordered_json& doc, const std::string& source) {
  BombData data;
  CatalogueReader::ForEachKeyed<SpawnItemType>(doc, source, "SpawnItemType", [&](SpawnItemType type, const auto& row) {
    BombStat stat;
    // The row is filled completely before it is inserted; a JSON error from one figure drops this
    // bomb alone and the reader goes on with the next.
    stat.explosionRadius = eng::RequireJsonNumber<float>(row.at("explosionRadius"), "explosionRadius");
    stat.hp = eng::RequireJsonNumber<int>(row.at("hp"), "hp");
    stat.damage = eng::RequireJsonNumber<int>(row.at("damage"), "damage");
    stat.explosionPower = eng::RequireJsonNumber<float>(row.at("explosionPower"), "explosionPower");
    if (!data.bombs.Insert(type, stat)) CatalogueReader::LogBadRow(source, eng::EnumLabel(type), "listed twice");
  });
  return data;
}

BombData BombData::Load(const std::string& resourcePath) {
  auto doc = CatalogueReader::ReadObject(resourcePath);
  // A missing or malformed file yields an empty table, after which each lookup logs an error and
  // returns null.
  return doc ? FromJson(*doc, resourcePath) : BombData{};
}
