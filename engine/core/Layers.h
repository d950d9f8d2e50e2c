#pragma once
// Named layers (up to 32) shared by physics masks, cameras and queries.
#include <cstdint>
#include <string>

namespace eng {

class Layers {
 public:
  static constexpr int kMax = 32;
  /// The layer's number, or -1 for an unknown name.
  static int NameToLayer(const std::string& name);
  /// Registers a name at the first free number (or returns its existing number); -1 when full.
  static int Define(const std::string& name);
  static const std::string& LayerToName(int layer);
  /// A bit mask of the named layers; unknown names are skipped.
  template <class... Names>
  static uint32_t Mask(const Names&... names) {
    uint32_t m = 0;
    ((m |= Bit(NameToLayer(std::string(names)))), ...);
    return m;
  }
  static uint32_t Bit(int layer) { return layer >= 0 && layer < kMax ? (1u << layer) : 0u; }
  static constexpr uint32_t kAll = 0xFFFFFFFFu;
};

}  // namespace eng
