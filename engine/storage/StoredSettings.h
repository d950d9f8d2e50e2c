#pragma once
// Stored settings: a small key-value store of floats, ints and text in the user folder
// ("settings.json"). Changes are kept in memory and written (atomically) by Flush, which the
// game loop calls at the end of every frame that changed something, and at quit.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class StoredSettings {
 public:
  static float GetFloat(const std::string& key, float defaultValue = 0.f);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetFloat(const std::string& key, float value);
  static void SetInt(const std::string& key, int value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// The stored value as JSON text ("null" when absent), for scripted checks.
  static std::string Describe(const std::string& key);
  /// Writes pending changes; true when nothing was pending or the write succeeded.
  static bool Flush();
  /// Forgets the in-memory copy (the next read loads the file again), e.g. after the user
  /// folder changed.
  static void Reload();
};

}  // namespace eng
