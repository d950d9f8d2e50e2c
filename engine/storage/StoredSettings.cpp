/*
 * Holds the settings as one JSON object in memory, loaded from settings.json on first access.
 * Getters fall back to the caller's default when a key is absent or has the wrong type. Setters
 * and deletions change memory and mark it dirty; nothing reaches the disk until Flush is called.
 */
#include "engine/storage/StoredSettings.h"

#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/UserFolder.h"

namespace eng {
namespace {

struct State {
  bool loaded = false;
  bool dirty = false;
  // Changes made, and the count at the last failed write: a failed write is tried again only
  // once something changed since, so a read-only folder costs one error line, not one a frame.
  uint64_t changes = 0;
  // The largest value, which the change count does not reach, so it stands for no failed write
  // yet.
  uint64_t failedAt = ~uint64_t(0);
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

State& S() {
  static State s;
  return s;
}

std::string FilePath() { return UserFolder::File("settings.json"); }

nlohmann::ordered_json& Values() {
  State& s = S();
  if (!s.loaded) {
    // Set before reading: a problem listener called during recovery that reads a setting gets the
    // empty object rather than starting a second load.
    s.loaded = true;
    s.values = nlohmann::ordered_json::object();
    auto valid = [](const std::string& text) {
      auto j = nlohmann::ordered_json::parse(text, nullptr, false);
      return !j.is_discarded() && j.is_object();
    };
    if (auto text = AtomicFile::ReadRecovering(FilePath(), valid)) {
      auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
      if (!parsed.is_discarded() && parsed.is_object()) s.values = std::move(parsed);
    }
  }
  return s.values;
}

void MarkChanged() {
  S().dirty = true;
  ++S().changes;
}

void Set(const std::string& key, nlohmann::ordered_json v) {
  // Values() loads the file first, so a first Set adds to the stored settings instead of replacing
  // them.
  Values()[key] = std::move(v);
  MarkChanged();
}

}  // namespace

float StoredSettings::GetFloat(const std::string& key, float d) {
  auto& v = Values();
  auto it = v.find(key);
  return it != v.end() ? JsonNumber<float>(*it).value_or(d) : d;
}

int StoredSettings::GetInt(const std::string& key, int d) {
  auto& v = Values();
  auto it = v.find(key);
  // A stored 2.5 is not an integer, so it gives the default rather than 2.
  return it != v.end() && it->is_number_integer() ? JsonNumber<int>(*it).value_or(d) : d;
}

std::string StoredSettings::GetString(const std::string& key, const std::string& d) {
  auto& v = Values();
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? it->get<std::string>() : d;
}

void StoredSettings::SetFloat(const std::string& key, float value) { Set(key, value); }
void StoredSettings::SetInt(const std::string& key, int value) { Set(key, value); }
void StoredSettings::SetString(const std::string& key, const std::string& value) { Set(key, value); }
bool StoredSettings::HasKey(const std::string& key) { return Values().contains(key); }

void StoredSettings::DeleteKey(const std::string& key) {
  // erase returns the number of keys removed, so deleting an absent key does not cause a write.
  if (Values().erase(key)) MarkChanged();
}

void StoredSettings::DeleteAll() {
  Values() = nlohmann::ordered_json::object();
  MarkChanged();
}

// Returns JSON text, so a string comes back in quotes. An absent key and a stored null both read
// "null".
std::string StoredSettings::Describe(const std::string& key) {
  auto& v = Values();
  auto it = v.find(key);
  return it == v.end() ? "null" : it->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Can use s.values directly because whatever sets dirty has gone through Values() first. If the
// write fails at change 3, later calls return false without touching the disk until a Set makes it
// 4.
bool StoredSettings::Flush() {
  State& s = S();
  if (!s.dirty) return true;
  if (s.failedAt == s.changes) return false;
  // Text that is not UTF-8 is written with replacement characters rather than failing the save.
  if (!AtomicFile::Write(FilePath(), s.values.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace))) {
    s.failedAt = s.changes;
    return false;
  }
  s.dirty = false;
  return true;
}

// Drops unsaved changes: the old values stay in memory only until the next access replaces them
// from disk, and a Flush before that writes nothing.
void StoredSettings::Reload() {
  S().loaded = false;
  S().dirty = false;
  S().failedAt = ~uint64_t(0);
}

}  // namespace eng
