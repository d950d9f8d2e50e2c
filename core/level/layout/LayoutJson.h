#pragma once
// Reading the fields of one JSON object of a map file, with the field's path ("primitives[3].size")
// in every complaint. The first fault throws LayoutError; LoadMapLayout catches it and reports it
// with the file name, so a bad file never gets further than the loader.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

using LayoutJsonValue = nlohmann::ordered_json;

/// A fault in a map file: "<path>: <what is wrong>".
struct LayoutError : std::runtime_error {
  LayoutError(const std::string& path, const std::string& what) : std::runtime_error(path + ": " + what) {}
};

class LayoutFields {
 public:
  /// Throws when `value` is not an object.
  LayoutFields(const LayoutJsonValue& value, std::string path);

  /// The path of a field of this object.
  std::string PathOf(const std::string& key) const;
  const std::string& Path() const { return path_; }
  bool Has(const std::string& key) const;
  /// The raw field (marked as read), or nullptr when absent.
  const LayoutJsonValue* Find(const std::string& key);
  /// The raw field; throws "missing" when absent.
  const LayoutJsonValue& Need(const std::string& key);

  float Float(const std::string& key);
  float Float(const std::string& key, float fallback);
  int Int(const std::string& key);
  int Int(const std::string& key, int fallback);
  bool Bool(const std::string& key, bool fallback);
  std::string String(const std::string& key);
  std::string String(const std::string& key, const std::string& fallback);
  eng::Vec3 Vec3(const std::string& key);
  eng::Vec3 Vec3(const std::string& key, eng::Vec3 fallback);
  eng::Vec2 Vec2(const std::string& key);
  eng::Vec2 Vec2(const std::string& key, eng::Vec2 fallback);
  /// A colour: a palette name, "#rrggbb" / "#rrggbbaa", or [r, g, b] / [r, g, b, a] in 0..1.
  eng::Color Color(const std::string& key, const std::map<std::string, eng::Color>& palette);
  /// As above, with a palette name to use when the field is absent.
  eng::Color Color(const std::string& key, const std::map<std::string, eng::Color>& palette,
                   const std::string& fallbackName);

  /// Throws on the first field of the object that was never read (a misspelt or unknown name).
  void RejectUnknown() const;

  /// Parses a colour value on its own (used for palette entries).
  static eng::Color ParseColor(const LayoutJsonValue& v, const std::string& path,
                               const std::map<std::string, eng::Color>* palette);

 private:
  const LayoutJsonValue& value_;
  std::string path_;
  std::set<std::string> read_;
};
