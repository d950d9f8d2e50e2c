#pragma once
// Lists as JSON: a list is stored as an object whose one member "Items" is the array.
// Reading never throws: text that does not parse gives an empty list, and a row that does not
// convert is skipped, each with a log line.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

class JsonHelper {
 public:
  /// The rows of `{"Items": [...]}`. An object without "Items" is an empty list.
  template <class T>
  static std::vector<T> FromJson(const std::string& json, std::string_view source = "JSON list") {
    auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      eng::Log::Error(std::string(source) + ": not a JSON object, list left empty");
      return {};
    }
    auto it = doc.find("Items");
    if (it == doc.end()) return {};
    return ItemsFrom<T>(*it, source);
  }

  /// The rows of a JSON array, skipping (with a log line) every row that does not convert.
  template <class T, class J>
  static std::vector<T> ItemsFrom(const J& items, std::string_view source = "JSON list") {
    std::vector<T> out;
    if (!items.is_array()) {
      eng::Log::Error(std::string(source) + ": \"Items\" is not an array, list left empty");
      return out;
    }
    out.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      try {
        out.push_back(items[i].template get<T>());
      } catch (const nlohmann::json::exception& e) {
        eng::Log::Error(std::string(source) + ": row " + std::to_string(i) + " skipped (" + e.what() + ")");
      }
    }
    return out;
  }

  /// `{"Items": [...]}` of the rows, compact or indented.
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    return Wrap(array).dump(prettyPrint ? 2 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }

  /// A member read as a number without throwing: nothing when it is missing, not a number or
  /// not finite.
  template <class J>
  static std::optional<double> Number(const J& o, const char* key) {
    if (!o.is_object()) return std::nullopt;
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return std::nullopt;
    const double v = it->template get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
  }
  /// The same, as a 32-bit integer (nothing outside its range; fractions are cut).
  template <class J>
  static std::optional<int> Int(const J& o, const char* key) {
    auto v = Number(o, key);
    if (!v || *v < -2147483648.0 || *v > 2147483647.0) return std::nullopt;
    return int(*v);
  }

  /// The wrapper object itself (for stores that keep JSON values).
  template <class T>
  static nlohmann::ordered_json Wrap(const std::vector<T>& array) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const T& row : array) items.push_back(row);
    return nlohmann::ordered_json{{"Items", std::move(items)}};
  }
};
