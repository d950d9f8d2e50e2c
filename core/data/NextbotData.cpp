/*
 * Builds the nextbot table from its JSON resource and looks rows up by type. Load reads the
 * document and hands it to FromJson, and a document that cannot be read gives an empty table.
 */
#include "core/data/NextbotData.h"

#include "core/data/CatalogueReader.h"
#include "engine/core/Log.h"

const NextbotStat* NextbotData::GetNextbotStat(NextbotType type) const {
  const NextbotStat* stat = nextbots.Find(type);
  if (!stat) eng::Log::Error("Nextbot type " + eng::EnumName(type) + " not found!");
  return stat;
}

NextbotData NextbotData::FromJson(const nlohmann::ordered_json& doc, const std::string& source) {
  NextbotData data;
  CatalogueReader::ForEachKeyed<NextbotType>(doc, source, "NextbotType", [&](NextbotType type, const auto& row) {
    NextbotStat stat;
    // Only the image is required: at() throws when it is missing, while value() falls back to an
    // empty string. A member of the wrong kind throws in both.
    stat.image = row.at("image").template get<std::string>();
    stat.audio = row.value("audio", std::string());
    stat.burnedImage = row.value("burnedImage", std::string());
    stat.wetImage = row.value("wetImage", std::string());
    // Insert keeps the first row of a type and refuses later ones, so a repeat is logged and
    // changes nothing.
    if (!data.nextbots.Insert(type, std::move(stat)))
      CatalogueReader::LogBadRow(source, eng::EnumLabel(type), "listed twice");
  });
  return data;
}

NextbotData NextbotData::Load(const std::string& resourcePath) {
  auto doc = CatalogueReader::ReadObject(resourcePath);
  return doc ? FromJson(*doc, resourcePath) : NextbotData{};
}
