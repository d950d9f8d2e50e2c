#pragma once
// JSON files in the "Data" folder of the user folder. Writes are atomic (the previous good copy
// survives a crash); reads never throw: a missing or damaged file reads as nothing or empty.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/JsonHelper.h"
#include "engine/core/Log.h"

class JSONHandler {
 public:
  /// The user folder + "Data/" + filename; the folder is created when missing. File names with
  /// a path separator or ".." are refused: empty result and an error line.
  static std::string GetPath(const std::string& filename);
  /// The whole file; empty text when it does not exist or cannot be read.
  static std::string ReadFile(const std::string& path);
  /// Replaces the file with content atomically; false (and an error line) on failure, leaving
  /// the old file whole.
  static bool WriteFile(const std::string& path, const std::string& content);

  /// The file parsed as one T; nothing when it is missing, empty, exactly "{}", or does not
  /// parse or convert (the last two with a log line).
  template <class T>
  static std::optional<T> ReadFromJSON(const std::string& filename) {
    std::string text = ReadFile(GetPath(filename));
    if (IsEmptyDocument(text)) return std::nullopt;
    auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
      eng::Log::Error("JSON file " + filename + " does not parse");
      return std::nullopt;
    }
    try {
      return doc.template get<T>();
    } catch (const nlohmann::json::exception& e) {
      eng::Log::Error("JSON file " + filename + " does not convert: " + e.what());
      return std::nullopt;
    }
  }
  /// The file as a JsonHelper list; empty when missing, empty or "{}".
  template <class T>
  static std::vector<T> ReadListFromJSON(const std::string& filename) {
    return ReadListFromString<T>(ReadFile(GetPath(filename)));
  }
  /// Text as a JsonHelper list; empty text or exactly "{}" give an empty list.
  template <class T>
  static std::vector<T> ReadListFromString(const std::string& content) {
    if (IsEmptyDocument(content)) return {};
    return JsonHelper::FromJson<T>(content);
  }
  /// The file as a flat object of text values (other values as their JSON text); empty when
  /// missing, empty, "{}" or not an object.
  static std::map<std::string, std::string> ReadKeyValueStringFromJSON(const std::string& filename);

  /// Writes one value as the whole file; logs the full path first.
  template <class T>
  static bool SaveToJSON(const T& toSave, const std::string& filename) {
    std::string path = GetPath(filename);
    eng::Log::Info(path);
    if (path.empty()) return false;
    nlohmann::ordered_json j = toSave;
    return WriteFile(path, j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
  /// Writes a list in the JsonHelper format; logs the full path first.
  template <class T>
  static bool SaveToJSON(const std::vector<T>& toSave, const std::string& filename) {
    std::string path = GetPath(filename);
    eng::Log::Info(path);
    if (path.empty()) return false;
    return WriteFile(path, JsonHelper::ToJson(toSave));
  }

 private:
  static bool IsEmptyDocument(const std::string& text) { return text.empty() || text == "{}"; }
};
