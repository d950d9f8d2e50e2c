/*
 * Maps layer names to numbers through one process-wide table, in which an empty string marks a
 * free slot.
 */
#include "engine/core/Layers.h"

#include <array>

namespace eng {
namespace {
std::array<std::string, Layers::kMax>& Names() {
  // The built-in layers; the rest are defined by the game at start.
  static std::array<std::string, Layers::kMax> n = [] {
    std::array<std::string, Layers::kMax> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  // Without this, an empty name would match the first free slot, which is 3 at the start.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kMax; ++i)
    if (n[i] == name) return i;
  return -1;
}

int Layers::Define(const std::string& name) {
  int existing = NameToLayer(name);
  if (existing >= 0) return existing;
  auto& n = Names();
  // Slots below 8 are not handed out, even the unnamed ones, which leaves 24 for new names.
  for (int i = 8; i < kMax; ++i)
    if (n[i].empty()) {
      n[i] = name;
      return i;
    }
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < kMax ? Names()[layer] : empty;
}

}  // namespace eng
