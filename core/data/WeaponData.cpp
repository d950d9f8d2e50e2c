/*
 * Turns the weapon catalogue's JSON into a table keyed by weapon type, with Load reading the
 * document and FromJson filling the rows.
 */
#include "core/data/WeaponData.h"

#include "core/data/CatalogueReader.h"

WeaponData WeaponData::FromJson(const nlohmann::ordered_json& doc, const std::string& source) {
  WeaponData data;
  CatalogueReader::ForEachKeyed<WeaponType>(doc, source, "WeaponType", [&](WeaponType type, const auto& row) {
    WeaponStat stat;
    stat.sprite = row.value("sprite", std::string());
    // Required, unlike the sprite: at() throws when the key is missing, while a missing sprite
    // becomes an empty name.
    stat.isMainGun = row.at("isMainGun").template get<bool>();
    if (!data.weapons.Insert(type, std::move(stat)))
      CatalogueReader::LogBadRow(source, eng::EnumLabel(type), "listed twice");
  });
  return data;
}

WeaponData WeaponData::Load(const std::string& resourcePath) {
  auto doc = CatalogueReader::ReadObject(resourcePath);
  return doc ? FromJson(*doc, resourcePath) : WeaponData{};
}
