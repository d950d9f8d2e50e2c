/*
 * Builds the nextbot figures from a JSON resource and looks them up by type. Load reads the
 * document and FromJson fills the map through the shared keyed reader.
 */
#include "core/data/BackroomCharacterData.h"

#include "core/data/CatalogueReader.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"

const BackroomCharacterStat* BackroomCharacterData::GetBackroomCharacterStat(SpawnItemType type) const {
  const BackroomCharacterStat* stat = characters.Find(type);
  // A miss is logged and returned as null, so callers must test the pointer.
  if (!stat) eng::Log::Error("Backroom character not contains type " + eng::EnumName(type));
  return stat;
}

BackroomCharacterData BackroomCharacterData::FromJson(const nlohmann::ordered_json& doc, const std::string& source) {
  BackroomCharacterData data;
  CatalogueReader::ForEachKeyed<SpawnItemType>(doc, source, "SpawnItemType", [&](SpawnItemType type, const auto& row) {
    BackroomCharacterStat stat;
    // A missing member makes at() throw before the insert, and the keyed reader catches it, so no
    // half-filled row gets in.
    stat.hp = eng::RequireJsonNumber<int>(row.at("hp"), "hp");
    stat.atk = eng::RequireJsonNumber<int>(row.at("atk"), "atk");
    if (!data.characters.Insert(type, stat))
      CatalogueReader::LogBadRow(source, eng::EnumLabel(type), "listed twice");
  });
  return data;
}

BackroomCharacterData BackroomCharacterData::Load(const std::string& resourcePath) {
  auto doc = CatalogueReader::ReadObject(resourcePath);
  return doc ? FromJson(*doc, resourcePath) : BackroomCharacterData{};
}
