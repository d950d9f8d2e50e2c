/*
 * Converts presets to and from JSON and derives thumbnail file names from preset names. Reading is
 * strict about the record as a whole and lenient about its rows: a bad map or object list rejects
 * everything, while a bad row is left out with a note in the result. Numbers pass through helpers
 * that return nothing instead of throwing, and each caller picks its own fallback. The naming
 * functions form a chain in which Clean shapes what was typed, Stem turns it into a free file
 * stem, and StemOfThumbnail accepts a recorded file name only if it fits that pattern.
 */
#include "core/level/preset/PresetData.h"

#include <cmath>

#include "engine/core/EnumTable.h"

namespace {

using json = nlohmann::ordered_json;

json ImageDataToJson(const UploadedImageData& d) {
  return json{{"sizeDelta", {{"x", d.sizeDelta.x}, {"y", d.sizeDelta.y}}},
              {"texturePath", d.texturePath},
              {"startXCut", d.startXCut},
              {"startYCut", d.startYCut},
              {"cutSize", d.cutSize}};
}

// Reads a number without throwing; nothing for a missing, non-numeric or non-finite value.
std::optional<double> Number(const json& o, const char* key) {
  auto it = o.find(key);
  // Numeric text such as "5" and the values true and false are not JSON numbers, so they count as
  // missing.
  if (it == o.end() || !it->is_number()) return std::nullopt;
  double v = it->get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> Int(const json& o, const char* key) {
  auto v = Number(o, key);
  // The range is tested while the value is still a double, because converting an out-of-range
  // double to int is undefined. Fractions are cut toward zero: 12.9 becomes 12.
  if (!v || *v < -2147483648.0 || *v > 2147483647.0) return std::nullopt;
  return int(*v);
}

std::optional<UploadedImageData> ImageDataFromJson(const json& j) {
  if (!j.is_object()) return std::nullopt;
  UploadedImageData d;
  auto path = j.find("texturePath");
  // The texture path is the one required field; without it the image is dropped, while missing
  // sizes and cuts become 0.
  if (path == j.end() || !path->is_string()) return std::nullopt;
  d.texturePath = path->get<std::string>();
  if (auto size = j.find("sizeDelta"); size != j.end() && size->is_object()) {
    d.sizeDelta.x = float(Number(*size, "x").value_or(0));
    d.sizeDelta.y = float(Number(*size, "y").value_or(0));
  }
  d.startXCut = Int(j, "startXCut").value_or(0);
  d.startYCut = Int(j, "startYCut").value_or(0);
  d.cutSize = Int(j, "cutSize").value_or(0);
  return d;
}

bool KeptInStem(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-';
}

}  // namespace

json PresetToJson(const JSONPresetData& preset) {
  // Starting from an explicit array makes a preset without objects write [] rather than null.
  json objects = json::array();
  for (const JSONObject& o : preset.spawnedObjects) {
    json row{{"objectID", o.objectID},
             {"positionX", o.positionX},
             {"positionY", o.positionY},
             {"positionZ", o.positionZ},
             {"scale", o.scale}};
    row["uploadImageData"] = o.uploadImageData ? ImageDataToJson(*o.uploadImageData) : json(nullptr);
    objects.push_back(std::move(row));
  }
  return json{{"mapType", preset.mapType},
              {"spawnedObjects", std::move(objects)},
              {"previewTexturePath", preset.previewTexturePath}};
}

bool IsSandboxMap(MapType map) {
  // The first test rejects numbers cast to MapType that match no enumerator.
  return eng::EnumIsDefined(map) && map != MapType::TheBackroom && map != MapType::PropHunt;
}

PresetRecordCheck ReadPresetRecord(const json& record) {
  PresetRecordCheck c;
  if (!record.is_object()) {
    c.error = "the record is not a preset";
    return c;
  }
  auto mapIt = record.find("mapType");
  if (mapIt == record.end() || !mapIt->is_string()) {
    c.error = "it names no map";
    return c;
  }
  std::string label = mapIt->get<std::string>();
  auto map = eng::EnumParse<MapType>(label);
  if (!map) {
    c.error = "unknown map '" + label + "'";
    return c;
  }
  if (!IsSandboxMap(*map)) {
    c.error = "'" + label + "' is not a sandbox map";
    return c;
  }
  auto objIt = record.find("spawnedObjects");
  // A missing or null list is accepted and gives a preset with no objects; a value of another type
  // rejects the record.
  if (objIt != record.end() && !objIt->is_array() && !objIt->is_null()) {
    c.error = "its object list is damaged";
    return c;
  }
  c.map = *map;
  c.data.mapType = label;
  if (auto p = record.find("previewTexturePath"); p != record.end() && p->is_string())
    c.data.previewTexturePath = p->get<std::string>();
  if (objIt != record.end() && objIt->is_array()) {
    int index = 0;
    for (const json& row : *objIt) {
      // The index advances for skipped rows too, so it gives the position in the stored list,
      // counted from 0: the third row is "object 2".
      const std::string at = "object " + std::to_string(index++);
      if (!row.is_object()) {
        c.skipped.push_back(at + ": not an object");
        continue;
      }
      JSONObject o;
      auto id = row.find("objectID");
      o.objectID = id != row.end() && id->is_string() ? id->get<std::string>() : std::string();
      if (!o.Type()) {
        c.skipped.push_back(at + ": unknown kind '" + o.objectID + "'");
        continue;
      }
      auto x = Number(row, "positionX"), y = Number(row, "positionY"), z = Number(row, "positionZ");
      if (!x || !y || !z) {
        c.skipped.push_back(at + " (" + o.objectID + "): position missing or not finite");
        continue;
      }
      o.positionX = float(*x);
      o.positionY = float(*y);
      o.positionZ = float(*z);
      // A finite double can still be too large for a float: 1e39 passes Number but exceeds the
      // float maximum of about 3.4e38. Hence the second test after narrowing.
      if (!std::isfinite(o.positionX) || !std::isfinite(o.positionY) || !std::isfinite(o.positionZ)) {
        c.skipped.push_back(at + " (" + o.objectID + "): position out of range");
        continue;
      }
      // Unlike a bad position, a bad scale does not cost the row; it falls back to 1.
      o.scale = float(Number(row, "scale").value_or(1.0));
      if (!std::isfinite(o.scale)) o.scale = 1;
      if (auto img = row.find("uploadImageData"); img != row.end()) o.uploadImageData = ImageDataFromJson(*img);
      c.data.spawnedObjects.push_back(std::move(o));
    }
  }
  c.ok = true;
  return c;
}

namespace PresetNames {

std::string Clean(const std::string& typed) {
  size_t b = typed.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = typed.find_last_not_of(" \t\r\n");
  std::string s = typed.substr(b, e - b + 1);
  // Cut to kMaxNameLength code points, never inside a UTF-8 sequence.
  size_t count = 0, i = 0;
  for (; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Only bytes that start a character reach this test, so the loop stops at the first byte of
      // character 33. For 33 two-byte letters that is i = 64, which keeps 32 whole letters.
      if (count == kMaxNameLength) break;
      ++count;
    }
  // The cut can leave a space at the end, so spaces are trimmed once more: 31 letters, a space and
  // further text end up as the 31 letters.
  s.resize(i);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Stem(const std::string& name, const std::vector<std::string>& taken) {
  std::string base;
  for (size_t i = 0; i < name.size() && base.size() < kMaxStemLength; ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: its character was counted already
    // Each character adds exactly one byte, so base.size() also counts characters. "Café 1"
    // becomes "Caf_ 1".
    base += KeptInStem(c) ? char(c) : '_';
  }
  size_t first = base.find_first_not_of(' '), last = base.find_last_not_of(' ');
  // A name that is empty or all spaces gives "_", so there is always something to put in the file
  // name.
  base = first == std::string::npos ? std::string("_") : base.substr(first, last - first + 1);
  auto isTaken = [&taken](const std::string& s) {
    for (const std::string& t : taken)
      if (t == s) return true;
    return false;
  };
  std::string stem = base;
  // Each try starts again from base, so suffixes do not pile up: with "Town" and "Town-2" taken,
  // the result is "Town-3".
  for (int n = 2; isTaken(stem); ++n) {
    stem = base;
    stem.append(1, '-').append(std::to_string(n));
  }
  return stem;
}

bool IsSafeStem(const std::string& stem) {
  // Stem adds its suffix after the length limit, so the allowance here is larger: 40 + 6 = 46
  // bytes, enough for "-99999" on a full-length base.
  if (stem.empty() || stem.size() > kMaxStemLength + 6) return false;
  if (stem.front() == ' ' || stem.back() == ' ') return false;
  for (unsigned char c : stem)
    if (!KeptInStem(c)) return false;
  return true;
}

std::string ThumbnailFile(const std::string& stem) { return "CaptTxt_" + stem + ".png"; }

std::optional<std::string> StemOfThumbnail(const std::string& file) {
  const std::string prefix = "CaptTxt_", suffix = ".png";
  // The comparison includes equality so that "CaptTxt_.png", with no stem between the parts, is
  // refused. It also keeps the size subtractions below from wrapping around.
  if (file.size() <= prefix.size() + suffix.size()) return std::nullopt;
  if (file.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  if (file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) return std::nullopt;
  // For "CaptTxt_Town-2.png" this takes 18 - 8 - 4 = 6 characters from position 8, giving
  // "Town-2".
  std::string stem = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
  if (!IsSafeStem(stem)) return std::nullopt;
  return stem;
}

}  // namespace PresetNames
