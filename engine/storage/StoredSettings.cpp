#include "engine/storage/StoredSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/UserFolder.h"

namespace eng {
namespace {

struct State {
  bool loaded = false;
  bool dirty = false;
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
    s.loaded = true;
    s.values = nlohmann::ordered_json::object();
    auto valid = [](const std::string& text) {
      auto j = nlohmann::ordered_json::parse(text, nullptr, false);
      return !j.is_discarded() && j.is_object();
    };
    if (auto text = AtomicFile::ReadRecovering(FilePath(), valid)) s.values = nlohmann::ordered_json::parse(*text);
  }
  return s.values;
}

void Set(const std::string& key, nlohmann::ordered_json v) {
  Values()[key] = std::move(v);
  S().dirty = true;
}

}  // namespace

float StoredSettings::GetFloat(const std::string& key, float d) {
  auto& v = Values();
  auto it = v.find(key);
  return it != v.end() && it->is_number() ? it->get<float>() : d;
}

int StoredSettings::GetInt(const std::string& key, int d) {
  auto& v = Values();
  auto it = v.find(key);
  return it != v.end() && it->is_number_integer() ? it->get<int>() : d;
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
  if (Values().erase(key)) S().dirty = true;
}

void StoredSettings::DeleteAll() {
  Values() = nlohmann::ordered_json::object();
  S().dirty = true;
}

std::string StoredSettings::Describe(const std::string& key) {
  auto& v = Values();
  auto it = v.find(key);
  return it == v.end() ? "null" : it->dump();
}

bool StoredSettings::Flush() {
  State& s = S();
  if (!s.dirty) return true;
  if (!AtomicFile::Write(FilePath(), s.values.dump(2))) return false;
  s.dirty = false;
  return true;
}

void StoredSettings::Reload() {
  S().loaded = false;
  S().dirty = false;
}

}  // namespace eng
