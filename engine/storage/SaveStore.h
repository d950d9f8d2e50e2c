#pragma once
// The key-value save store: JSON files in the user folder, each an object whose keys keep
// their insertion order. Every save rewrites its file atomically (see AtomicFile), so a crash
// never loses the previous good content. A file that does not parse is set aside with a log
// line and its backup (or an empty store) is used.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNumbers.h"

namespace eng {

class SaveStore {
 public:
  /// The file used when none is named.
  static constexpr const char* kDefaultFile = "SaveFile.es3";

  static bool Save(const std::string& key, const nlohmann::ordered_json& value, const std::string& file = kDefaultFile);
  /// The value, or nothing when the key is absent.
  static std::optional<nlohmann::ordered_json> Load(const std::string& key, const std::string& file = kDefaultFile);
  template <class T>
  static std::optional<T> LoadAs(const std::string& key, const std::string& file = kDefaultFile) {
    auto j = Load(key, file);
    if (!j) return std::nullopt;
    // A number the type cannot hold reads as absent rather than being converted out of range.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) return JsonNumber<T>(*j);
    try {
      return j->get<T>();
    } catch (const nlohmann::json::exception&) {
      return std::nullopt;
    }
  }
  template <class T>
  static T LoadOr(const std::string& key, T fallback, const std::string& file = kDefaultFile) {
    auto v = LoadAs<T>(key, file);
    return v ? *v : fallback;
  }
  static bool KeyExists(const std::string& key, const std::string& file = kDefaultFile);
  static bool DeleteKey(const std::string& key, const std::string& file = kDefaultFile);
  /// The file's keys in the order they were first saved.
  static std::vector<std::string> GetKeys(const std::string& file = kDefaultFile);
  static bool FileExists(const std::string& file = kDefaultFile);
  static bool DeleteFile(const std::string& file = kDefaultFile);
  /// Full path of a store file; names with a path separator or ".." are refused (empty result).
  static std::string FilePath(const std::string& file);
  /// Forgets cached file contents (the next access reads from disk).
  static void ClearCache();
};

}  // namespace eng
