#include "core/data/BombData.h"

#include "core/data/CatalogueReader.h"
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
    stat.explosionRadius = row.at("explosionRadius").template get<float>();
    stat.hp = row.at("hp").template get<int>();
    stat.damage = row.at("damage").template get<int>();
    stat.explosionPower = row.at("explosionPower").template get<float>();
    if (!data.bombs.Insert(type, stat)) CatalogueReader::LogBadRow(source, eng::EnumLabel(type), "listed twice");
  });
  return data;
}

BombData BombData::Load(const std::string& resourcePath) {
  auto doc = CatalogueReader::ReadObject(resourcePath);
  return doc ? FromJson(*doc, resourcePath) : BombData{};
}
