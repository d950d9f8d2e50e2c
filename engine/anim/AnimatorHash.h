#pragma once
// Stable 32-bit hashes of animator names (parameters, states, tags, layers), so callers look a
// name up once and address it by number every frame after that.
#include <cstdint>
#include <string_view>

namespace eng {

/// FNV-1a of the name's bytes: the same name gives the same hash on every machine and run.
constexpr int AnimatorNameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= uint8_t(c);
    h *= 16777619u;
  }
  return int(h);
}

}  // namespace eng
