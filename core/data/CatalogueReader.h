#pragma once
// Reading of the authored tables in resources/Catalogue/: each is a JSON object whose members
// are keyed by enumeration labels, in authored order. A bad file gives an empty table and a bad
// row is skipped; each with a log line naming the file, so one mistake never ends the load.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"

namespace CatalogueReader {

/// Text parsed as a JSON object (member order kept); nothing, with a log line, otherwise.
std::optional<nlohmann::ordered_json> ParseObject(const std::string& text, const std::string& source);
/// A resource file parsed as by ParseObject; nothing when it is missing or bad.
std::optional<nlohmann::ordered_json> ReadObject(const std::string& resourcePath);
/// Logs `<source>: unknown <what> label "<label>", row skipped`.
void LogUnknownLabel(const std::string& source, std::string_view what, std::string_view label);
/// Logs `<source>: row <label> skipped (<reason>)`.
void LogBadRow(const std::string& source, std::string_view label, std::string_view reason);

/// Calls fn(key, row) for each member of obj whose name is a label of K, in order. Unknown
/// labels are skipped and logged; a row whose fn throws a JSON error is skipped and logged.
template <class K, class F>
void ForEachKeyed(const nlohmann::ordered_json& obj, const std::string& source, std::string_view what, F&& fn) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    auto key = eng::EnumParse<K>(it.key());
    if (!key) {
      LogUnknownLabel(source, what, it.key());
      continue;
    }
    try {
      fn(*key, *it);
    } catch (const nlohmann::json::exception& e) {
      LogBadRow(source, it.key(), e.what());
    }
  }
}

}  // namespace CatalogueReader
