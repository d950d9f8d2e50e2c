/*
 * Keeps each store file as one JSON object in memory and writes the whole object back on every
 * change. Public calls reach the content through Doc, which checks the name, loads the file on
 * first use and afterwards answers from the cache. Changes are made on a copy that replaces the
 * cached object only once Persist succeeds, so memory and disk stay in step.
 */
#include "engine/storage/SaveStore.h"

#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/UserFolder.h"

namespace eng {
namespace {

std::map<std::string, nlohmann::ordered_json>& Cache() {
  static std::map<std::string, nlohmann::ordered_json> c;
  return c;
}

// Any ".." in the name is refused, not just a path step, so "a..b" fails too.
bool SafeFileName(const std::string& f) {
  return !f.empty() && f.find('/') == std::string::npos && f.find('\\') == std::string::npos &&
         f.find("..") == std::string::npos;
}

// The file's content, loaded once; nullptr for a refused name.
nlohmann::ordered_json* Doc(const std::string& file) {
  std::string path = SaveStore::FilePath(file);
  if (path.empty()) {
    Log::Error("Save file name refused: " + file);
    return nullptr;
  }
  // Keyed by full path. Edits made to the file from elsewhere go unseen until ClearCache or
  // DeleteFile drops the entry.
  auto& cache = Cache();
  auto it = cache.find(path);
  if (it != cache.end()) return &it->second;
  // Stays an empty object when neither the file nor its backup is usable; that too is cached, so
  // the disk is not tried again.
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  auto valid = [](const std::string& text) {
    // The false argument makes bad JSON come back as a discarded value instead of an exception.
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    return !j.is_discarded() && j.is_object();
  };
  if (auto text = AtomicFile::ReadRecovering(path, valid)) {
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) doc = std::move(parsed);
  }
  // std::map never moves its elements, so the pointer stays valid while other files are added,
  // until DeleteFile or ClearCache removes the entry.
  return &cache.emplace(path, std::move(doc)).first->second;
}

bool Persist(const std::string& file, const nlohmann::ordered_json& doc) {
  // Text that is not UTF-8 is written with replacement characters rather than failing the save.
  return AtomicFile::Write(SaveStore::FilePath(file),
                           doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace

std::string SaveStore::FilePath(const std::string& file) {
  if (!SafeFileName(file)) return {};
  return UserFolder::File(file);
}

bool SaveStore::Save(const std::string& key, const nlohmann::ordered_json& value, const std::string& file) {
  auto* doc = Doc(file);
  if (!doc) return false;
  nlohmann::ordered_json next = *doc;
  next[key] = value;
  if (!Persist(file, next)) return false;  // the cached copy stays as what is on disk
  *doc = std::move(next);
  return true;
}

std::optional<nlohmann::ordered_json> SaveStore::Load(const std::string& key, const std::string& file) {
  auto* doc = Doc(file);
  if (!doc) return std::nullopt;
  auto it = doc->find(key);
  if (it == doc->end()) return std::nullopt;
  return *it;
}

bool SaveStore::KeyExists(const std::string& key, const std::string& file) {
  auto* doc = Doc(file);
  return doc && doc->contains(key);
}

// False means either that the key was absent or that the write failed; in both cases the key set
// is unchanged. Deleting the last key leaves a file holding an empty object.
bool SaveStore::DeleteKey(const std::string& key, const std::string& file) {
  auto* doc = Doc(file);
  if (!doc || !doc->contains(key)) return false;
  nlohmann::ordered_json next = *doc;
  next.erase(key);
  if (!Persist(file, next)) return false;
  *doc = std::move(next);
  return true;
}

std::vector<std::string> SaveStore::GetKeys(const std::string& file) {
  std::vector<std::string> keys;
  if (auto* doc = Doc(file))
    for (auto it = doc->begin(); it != doc->end(); ++it) keys.push_back(it.key());
  return keys;
}

// Asks the disk, not the cache, so a file that was only looked up and never saved does not exist.
bool SaveStore::FileExists(const std::string& file) {
  std::string path = FilePath(file);
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

bool SaveStore::DeleteFile(const std::string& file) {
  std::string path = FilePath(file);
  if (path.empty()) return false;
  // Without this, the next Save would write the deleted keys back from memory.
  Cache().erase(path);
  std::error_code ec;
  bool removed = std::filesystem::remove(path, ec);
  // The backup has to go as well, or the next load would restore the deleted content from it. The
  // result reports only on the main file.
  std::filesystem::remove(AtomicFile::BackupPath(path), ec);
  return removed;
}

void SaveStore::ClearCache() { Cache().clear(); }

}  // namespace eng
