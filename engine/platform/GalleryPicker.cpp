/*
 * Keeps the one picture picker of the process and works out which folders a chooser can start
 * from. The picker lives in a slot that Install fills and Current reads without taking ownership.
 * The folder list is rebuilt on every call from the override or the environment, so a changed
 * override takes effect at the next call.
 */
#include "engine/platform/GalleryPicker.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace eng {
namespace {

std::unique_ptr<GalleryPicker>& Slot() {
  static std::unique_ptr<GalleryPicker> picker;
  return picker;
}

std::string& Override() {
  static std::string dir;
  return dir;
}

std::string Home() {
  const char* h = std::getenv("HOME");
  return h ? std::string(h) : std::string();
}

// XDG_PICTURES_DIR from user-dirs.dirs: a line XDG_PICTURES_DIR="$HOME/Pictures".
std::string XdgPicturesDir() {
  std::string config;
  // An XDG_CONFIG_HOME that is set but empty counts as unset, and the path under the home folder
  // is used.
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c) config = c;
  else if (!Home().empty()) config = Home() + "/.config";
  if (config.empty()) return {};
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // With HOME as /home/me, "$HOME/Pictures" loses its first 5 characters and becomes
    // /home/me/Pictures.
    if (v.rfind("$HOME", 0) == 0) v = Home() + v.substr(5);
    return v;
  }
  return {};
}

}  // namespace

GalleryPicker* GalleryPicker::Current() { return Slot().get(); }
// Replacing the picker destroys the previous one, so a pointer kept from Current() is then
// invalid.
void GalleryPicker::Install(std::unique_ptr<GalleryPicker> picker) { Slot() = std::move(picker); }

void SetPictureFolderOverride(const std::string& dir) { Override() = dir; }

std::vector<std::string> UserPictureFolders() {
  std::vector<std::string> out;
  if (!Override().empty()) {
    // The override is returned as given, without checking that the folder exists.
    out.push_back(Override());
    return out;
  }
  std::vector<std::string> candidates = {XdgPicturesDir()};
  if (!Home().empty()) {
    candidates.push_back(Home() + "/Pictures");
    candidates.push_back(Home() + "/Downloads");
  }
  for (const std::string& c : candidates) {
    std::error_code ec;
    if (c.empty() || !std::filesystem::is_directory(c, ec)) continue;
    // Comparing resolved paths lists a folder once even when two candidates reach it through a
    // link.
    std::string canon = std::filesystem::weakly_canonical(c, ec).string();
    if (ec) canon = c;
    if (std::find(out.begin(), out.end(), canon) == out.end()) out.push_back(canon);
  }
  return out;
}

}  // namespace eng
