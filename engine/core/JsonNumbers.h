#pragma once
// Numbers read from JSON files as the C++ type the code keeps. nlohmann's get<int>() of 1e30, or
// get<float>() of 1e300, converts out of range, which is undefined behaviour; a damaged or
// hand-edited file must never reach that. These read a number only when the type holds it.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace eng {

/// The value as T when it is a JSON number that T holds: for an integer type a whole number in
/// T's range (2.0 counts, 2.5 does not), for float or double a finite number within T's range.
/// Nothing for anything else (other kinds of value included).
template <class T, class J>
std::optional<T> JsonNumber(const J& v) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if (!v.is_number()) return std::nullopt;
  if constexpr (std::is_integral_v<T>) {
    using L = std::numeric_limits<T>;
    if (v.is_number_unsigned()) {
      const uint64_t u = v.template get<uint64_t>();
      if (u > uint64_t(L::max())) return std::nullopt;
      return T(u);
    }
    if (v.is_number_integer()) {
      const int64_t i = v.template get<int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (i < int64_t(L::min()) || i > int64_t(L::max())) return std::nullopt;
      } else {
        if (i < 0 || uint64_t(i) > uint64_t(L::max())) return std::nullopt;
      }
      return T(i);
    }
    const double d = v.template get<double>();
    // Both bounds are exact in a double for types up to 32 bits; the 64-bit maximum rounds up
    // to 2^63 (or 2^64), hence the strict comparison.
    if (!std::isfinite(d) || d != std::floor(d) || d < double(L::min()) || d >= double(L::max()) + 1.0)
      return std::nullopt;
    return T(d);
  } else {
    const double d = v.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<T>::max())) return std::nullopt;
    return T(d);
  }
}

/// JsonNumber, or a nlohmann::json type_error naming `what` (for readers that skip a row on a
/// JSON error).
template <class T, class J>
T RequireJsonNumber(const J& v, const char* what) {
  if (auto n = JsonNumber<T>(v)) return *n;
  throw nlohmann::json::type_error::create(
      302, std::string(what) + " must be a number in range" + (std::is_integral_v<T> ? " (a whole number)" : ""), &v);
}

}  // namespace eng
