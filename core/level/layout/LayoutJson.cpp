/*
 * Turns the fields of one JSON object into typed values and records which keys were found. The
 * typed readers go through Find or Need, which do the recording, and a fallback is used only when
 * the field is absent: a present field of the wrong type still throws. The caller reads all the
 * fields it knows and calls RejectUnknown last, which compares the object's keys with the record.
 * The object is held by reference and must outlive its LayoutFields.
 */
#include "core/level/layout/LayoutJson.h"

#include <cmath>

#include "engine/core/JsonNumbers.h"

namespace {

float Number(const LayoutJsonValue& v, const std::string& path) {
  if (!v.is_number()) throw LayoutError(path, "expected a number");
  auto f = eng::JsonNumber<float>(v);
  if (!f) throw LayoutError(path, "expected a finite number within float range");
  return *f;
}

template <int N>
glm::vec<N, float> Numbers(const LayoutJsonValue& v, const std::string& path) {
  const std::string what = "expected " + std::to_string(N) + " numbers";
  // The length must match exactly, so an array of two or four numbers is refused for a Vec3 rather
  // than padded or cut.
  if (!v.is_array() || v.size() != N) throw LayoutError(path, what);
  glm::vec<N, float> out;
  for (int i = 0; i < N; ++i) {
    auto f = eng::JsonNumber<float>(v[i]);
    if (!f) throw LayoutError(path, what);
    out[i] = *f;
  }
  return out;
}

// Returns -1 for anything that is not a hex digit, so that ParseColor can report it with the
// field's path.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

LayoutFields::LayoutFields(const LayoutJsonValue& value, std::string path) : value_(value), path_(std::move(path)) {
  // The root object has an empty path, which would leave the message without a location.
  if (!value_.is_object()) throw LayoutError(path_.empty() ? "(top level)" : path_, "expected an object");
  if (value_.contains("comment")) read_.insert("comment");  // authors' notes are allowed anywhere
}

std::string LayoutFields::PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

// Does not mark the field as read. Code that only tests for a field and never reads it will see
// RejectUnknown complain about it.
bool LayoutFields::Has(const std::string& key) const { return value_.contains(key); }

const LayoutJsonValue* LayoutFields::Find(const std::string& key) {
  auto it = value_.find(key);
  if (it == value_.end()) return nullptr;
  // Recorded only when present; the pointer returned leads into the document itself, not to a
  // copy.
  read_.insert(key);
  return &*it;
}

const LayoutJsonValue& LayoutFields::Need(const std::string& key) {
  const LayoutJsonValue* v = Find(key);
  if (!v) throw LayoutError(PathOf(key), "missing");
  return *v;
}

float LayoutFields::Float(const std::string& key) { return Number(Need(key), PathOf(key)); }
float LayoutFields::Float(const std::string& key, float fallback) {
  const LayoutJsonValue* v = Find(key);
  return v ? Number(*v, PathOf(key)) : fallback;
}

int LayoutFields::Int(const std::string& key) {
  const LayoutJsonValue& v = Need(key);
  // The test is on the JSON type, not the value: 3 passes, but 3.0 is stored as floating point and
  // is refused.
  if (!v.is_number_integer()) throw LayoutError(PathOf(key), "expected a whole number");
  auto i = eng::JsonNumber<int>(v);
  if (!i) throw LayoutError(PathOf(key), "whole number out of range");
  return *i;
}
// Has leaves the key unmarked, but the one-argument Int then reads it through Need, which marks
// it. The String, vector and Color fallbacks work the same way.
int LayoutFields::Int(const std::string& key, int fallback) { return Has(key) ? Int(key) : fallback; }

bool LayoutFields::Bool(const std::string& key, bool fallback) {
  const LayoutJsonValue* v = Find(key);
  if (!v) return fallback;
  if (!v->is_boolean()) throw LayoutError(PathOf(key), "expected true or false");
  return v->get<bool>();
}

std::string LayoutFields::String(const std::string& key) {
  const LayoutJsonValue& v = Need(key);
  if (!v.is_string()) throw LayoutError(PathOf(key), "expected a string");
  return v.get<std::string>();
}
std::string LayoutFields::String(const std::string& key, const std::string& fallback) {
  return Has(key) ? String(key) : fallback;
}

eng::Vec3 LayoutFields::Vec3(const std::string& key) { return Numbers<3>(Need(key), PathOf(key)); }
eng::Vec3 LayoutFields::Vec3(const std::string& key, eng::Vec3 fallback) {
  return Has(key) ? Vec3(key) : fallback;
}
eng::Vec2 LayoutFields::Vec2(const std::string& key) { return Numbers<2>(Need(key), PathOf(key)); }
eng::Vec2 LayoutFields::Vec2(const std::string& key, eng::Vec2 fallback) {
  return Has(key) ? Vec2(key) : fallback;
}

eng::Color LayoutFields::Color(const std::string& key, const std::map<std::string, eng::Color>& palette) {
  return ParseColor(Need(key), PathOf(key), &palette);
}

eng::Color LayoutFields::Color(const std::string& key, const std::map<std::string, eng::Color>& palette,
                               const std::string& fallbackName) {
  if (Has(key)) return Color(key, palette);
  auto it = palette.find(fallbackName);
  // The fallback is itself a palette name, so leaving the field out is an error when the map's
  // palette does not define that name.
  if (it == palette.end()) throw LayoutError(PathOf(key), "missing, and the palette has no '" + fallbackName + "'");
  return it->second;
}

eng::Color LayoutFields::ParseColor(const LayoutJsonValue& v, const std::string& path,
                                    const std::map<std::string, eng::Color>* palette) {
  if (v.is_array()) {
    if (v.size() != 3 && v.size() != 4) throw LayoutError(path, "expected 3 or 4 numbers");
    // Alpha stays 1 when only three components are given; the hex form below does the same.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) throw LayoutError(path, "expected 3 or 4 numbers");
      const double d = v[i].get<double>();
      // Written as a negated range test so that a NaN, which fails every comparison, is refused
      // too.
      if (!(d >= 0 && d <= 1)) throw LayoutError(path, "colour components must be in 0..1");
      c[i] = float(d);
    }
    return {c[0], c[1], c[2], c[3]};
  }
  if (!v.is_string()) throw LayoutError(path, "expected a colour (palette name, #hex or numbers)");
  const std::string s = v.get<std::string>();
  if (!s.empty() && s[0] == '#') {
    if (s.size() != 7 && s.size() != 9) throw LayoutError(path, "expected #rrggbb or #rrggbbaa");
    float c[4] = {1, 1, 1, 1};
    // i steps over the digit pairs, which start one place later because of the '#'. In "#ff8000",
    // i = 2 reads "80", 128 / 255 or about 0.502, into c[1]. The length check above guarantees
    // that s[i + 2] exists.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) throw LayoutError(path, "bad hex digit in '" + s + "'");
      c[i / 2] = float(hi * 16 + lo) / 255.f;
    }
    return {c[0], c[1], c[2], c[3]};
  }
  // Palette entries are parsed with a null palette, so an entry cannot refer to another entry by
  // name and ends in the error below.
  if (palette) {
    auto it = palette->find(s);
    if (it != palette->end()) return it->second;
  }
  throw LayoutError(path, "unknown palette colour '" + s + "'");
}

// Call this after the last read: a valid field that has not been read yet would be reported as
// unknown. It stops at the first such key in file order.
void LayoutFields::RejectUnknown() const {
  for (auto it = value_.begin(); it != value_.end(); ++it)
    if (!read_.count(it.key())) throw LayoutError(PathOf(it.key()), "unknown field");
}
