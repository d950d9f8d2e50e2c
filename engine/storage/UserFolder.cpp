/*
 * Keeps one data folder path in g_path, chosen on first use unless an override was set earlier,
 * and builds file paths and file-name parts for it.
 */
#include "engine/storage/UserFolder.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::string g_path;
}

void UserFolder::SetOverride(const std::string& dir) {
  g_path = dir;
  // File() joins by plain concatenation, so the path must end in '/'. An empty one stays empty,
  // which makes the next Path() choose the folder again.
  if (!g_path.empty() && g_path.back() != '/') g_path += '/';
  std::error_code ec;
  std::filesystem::create_directories(g_path, ec);
}

const std::string& UserFolder::Path() {
  if (g_path.empty()) {
    if (char* p = SDL_GetPrefPath("", "physbox")) {
      g_path = p;
      SDL_free(p);
    } else {
      g_path = "./userdata/";
      Log::Warning("No preference folder available; using " + g_path);
    }
    std::error_code ec;
    std::filesystem::create_directories(g_path, ec);
  }
  return g_path;
}

std::string UserFolder::File(const std::string& relative) { return Path() + relative; }

std::string UserFolder::SafeName(const std::string& text, size_t maxLength) {
  std::string out;
  // Unsigned, because std::isalnum is undefined for negative char values.
  for (unsigned char c : text) {
    if (out.size() >= maxLength) break;
    if (std::isalnum(c) || c == ' ' || c == '_' || c == '-') out += char(c);
  }
  // No leading/trailing spaces (they vanish on some file systems) and never an empty name.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  size_t lead = out.find_first_not_of(' ');
  out = lead == std::string::npos ? std::string() : out.substr(lead);
  return out.empty() ? "_" : out;
}

}  // namespace eng
