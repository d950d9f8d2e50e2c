/*
 * Keeps the last value written under each name until it is overwritten or cleared, not just for
 * one frame.
 */
#include "engine/input/OnScreenControls.h"

#include <map>

namespace eng {
namespace {
// std::less<> lets find take a string_view without building a string.
std::map<std::string, Vec2, std::less<>>& Values() {
  static std::map<std::string, Vec2, std::less<>> v;
  return v;
}
}  // namespace

void OnScreenControls::Set(std::string_view name, Vec2 value) {
  auto it = Values().find(name);
  if (it == Values().end())
    Values().emplace(std::string(name), value);
  else
    it->second = value;
}

Vec2 OnScreenControls::Get(std::string_view name) {
  auto it = Values().find(name);
  return it == Values().end() ? Vec2(0) : it->second;
}

void OnScreenControls::Clear() { Values().clear(); }

}  // namespace eng
