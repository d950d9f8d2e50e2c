/*
 * Maps plain file names to paths in the Data folder and reads or writes whole files there. An
 * empty path is the shared sign of a refused name: GetPath returns it, ReadFile turns it into
 * empty text and WriteFile into false. Empty text then counts as an empty document, so a refused
 * name reads just like a missing file.
 */
#include "core/data/JSONHandler.h"

#include <filesystem>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/UserFolder.h"

namespace fs = std::filesystem;

std::string JSONHandler::GetPath(const std::string& filename) {
  if (filename.empty() || filename.find('/') != std::string::npos || filename.find('\\') != std::string::npos ||
      filename.find("..") != std::string::npos) {
    eng::Log::Error("JSON file name refused: " + filename);
    return {};
  }
  fs::path dir = fs::path(eng::UserFolder::Path()) / "Data";
  std::error_code ec;
  fs::create_directories(dir, ec);
  // A folder error is only logged; the path is still returned, so callers cannot take a non-empty
  // path as proof that the folder exists.
  if (ec) eng::Log::Error("Could not create the folder " + dir.string() + ": " + ec.message());
  return (dir / filename).string();
}

std::string JSONHandler::ReadFile(const std::string& path) {
  if (path.empty()) return {};
  auto text = eng::AtomicFile::Read(path);
  return text ? *text : std::string();
}

bool JSONHandler::WriteFile(const std::string& path, const std::string& content) {
  if (path.empty()) {
    eng::Log::Error("JSON file write refused: no path");
    return false;
  }
  return eng::AtomicFile::Write(path, content);
}

std::map<std::string, std::string> JSONHandler::ReadKeyValueStringFromJSON(const std::string& filename) {
  std::map<std::string, std::string> out;
  std::string text = ReadFile(GetPath(filename));
  if (IsEmptyDocument(text)) return out;
  auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::Log::Error("JSON file " + filename + " is not a JSON object");
    return out;
  }
  // dump() would keep the quotes round a string, hence the two branches: {"a": "x", "b": 3} gives
  // a = x and b = 3. The map sorts by key, so file order is lost.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    out[it.key()] = it->is_string() ? it->template get<std::string>() : it->dump();
  return out;
}
