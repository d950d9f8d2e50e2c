#pragma once
// Utilities::StringToTEnum: parsing of enumeration labels as saved data writes them. Utilities
// is a namespace so the other static helpers can join it from their own headers.
#include <optional>
#include <string_view>

#include "engine/core/EnumTable.h"

namespace Utilities {

/// The value whose label is exactly `label` (case as written); nothing for any other text.
template <class T>
std::optional<T> StringToTEnum(std::string_view label) {
  return eng::EnumParse<T>(label);
}

}  // namespace Utilities
