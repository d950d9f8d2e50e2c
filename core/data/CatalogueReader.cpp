/*
 * Reads catalogue text so that a bad file ends in a log line and an empty optional instead of an
 * exception. ReadObject fetches the text and passes it to ParseObject, with the path as the name
 * shown in the log.
 */
#include "core/data/CatalogueReader.h"

#include "engine/core/Resources.h"

namespace CatalogueReader {

std::optional<nlohmann::ordered_json> ParseObject(const std::string& text, const std::string& source) {
  // The false turns parse exceptions off, so broken text comes back as a discarded value; text
  // such as [1, 2] parses but is refused as no object.
  auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::Log::Error(source + ": not a JSON object, table left empty");
    return std::nullopt;
  }
  return doc;
}

std::optional<nlohmann::ordered_json> ReadObject(const std::string& resourcePath) {
  auto text = eng::Resources::ReadText(resourcePath);  // logs when missing
  if (!text) return std::nullopt;
  return ParseObject(*text, resourcePath);
}

void LogUnknownLabel(const std::string& source, std::string_view what, std::string_view label) {
  eng::Log::Error(source + ": unknown " + std::string(what) + " label \"" + std::string(label) + "\", row skipped");
}

void LogBadRow(const std::string& source, std::string_view label, std::string_view reason) {
  eng::Log::Error(source + ": row " + std::string(label) + " skipped (" + std::string(reason) + ")");
}

}  // namespace CatalogueReader
