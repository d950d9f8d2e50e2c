/*
 * Finds the resource folder and reads text files under it. The folder is looked up on first use
 * and kept in g_root, and relative names are checked before a file is opened. Failures are logged
 * and come back as an empty optional.
 */
#include "engine/core/Resources.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
std::string g_root;

bool SafeRelative(const std::string& rel) {
  if (rel.empty() || rel[0] == '/') return false;
  // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : fs::path(rel))
    if (part == "..") return false;
  return true;
}

std::string DefaultRoot() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Climbs from the executable's folder: for /a/build/game it tests /a/build, then /a. Requiring
    // the Data subfolder avoids settling on an unrelated folder named resources.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / "resources" / "Data", ec)) return (dir / "resources").string();
    }
  }
#ifdef PB_RESOURCE_DIR
  if (fs::is_directory(PB_RESOURCE_DIR, ec)) return PB_RESOURCE_DIR;
#endif
  return "resources";
}
}  // namespace

void Resources::SetRoot(const std::string& dir) { g_root = dir; }

const std::string& Resources::Root() {
  // Setting an empty root makes the next call search again.
  if (g_root.empty()) g_root = DefaultRoot();
  return g_root;
}

std::string Resources::Path(const std::string& relative) { return (fs::path(Root()) / relative).string(); }

bool Resources::Exists(const std::string& relative) {
  std::error_code ec;
  return SafeRelative(relative) && fs::is_regular_file(Path(relative), ec);
}

std::optional<std::string> Resources::ReadText(const std::string& relative) {
  if (!SafeRelative(relative)) {
    Log::Error("Resource path refused: " + relative);
    return std::nullopt;
  }
  std::ifstream in(Path(relative), std::ios::binary);
  if (!in) {
    Log::Error("Resource not found or unreadable: " + relative);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    Log::Error("Resource read failed: " + relative);
    return std::nullopt;
  }
  return ss.str();
}

std::optional<std::string> Resources::LoadTextAsset(const std::string& name) {
  // The bare name wins: "Data/Items" is tried as it stands, then with .json, then with .txt.
  for (const char* ext : {"", ".json", ".txt"}) {
    std::string rel = name + ext;
    if (Exists(rel)) return ReadText(rel);
  }
  Log::Error("Resource not found: " + name);
  return std::nullopt;
}

}  // namespace eng
