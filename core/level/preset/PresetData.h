#pragma once
// A saved scene: the map and every registered object by catalogue label, position and scale,
// plus the file name of its thumbnail. Records are written and read as JSON by label, never by
// number, so they survive catalogue reordering.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/SpawnItemType.h"
#include "core/level/MapType.h"
#include "core/upload/UploadedImageData.h"
#include "engine/core/Math.h"

/// One placed object of a preset.
struct JSONObject {
  std::string objectID;  ///< SpawnItemType label
  float positionX = 0, positionY = 0, positionZ = 0;
  float scale = 1;  ///< x of the object's local scale (recorded, not applied on load)
  std::optional<UploadedImageData> uploadImageData;

  /// The parsed label, or nothing for an unknown one.
  std::optional<SpawnItemType> Type() const { return eng::EnumParse<SpawnItemType>(objectID); }
  eng::Vec3 GetPosition() const { return {positionX, positionY, positionZ}; }
};

/// One preset record.
struct JSONPresetData {
  std::string mapType;  ///< MapType label
  std::vector<JSONObject> spawnedObjects;
  std::string previewTexturePath;  ///< thumbnail file name in the user folder, or empty
};

nlohmann::ordered_json PresetToJson(const JSONPresetData& preset);

/// A record read back and checked as a whole before anything on screen changes.
struct PresetRecordCheck {
  bool ok = false;
  std::string error;     ///< why it cannot be loaded (shown to the player)
  JSONPresetData data;   ///< the readable part: objects with a bad row are dropped, see `skipped`
  MapType map = MapType::BigCity;
  /// One line per object left out: unknown label or a non-finite position.
  std::vector<std::string> skipped;
};

/// Parses a record: it must be an object whose `mapType` is the label of a sandbox map (not the
/// two modes' maps) and whose `spawnedObjects` is a list. Rows that are not objects, name an
/// unknown label or hold a non-finite number are skipped; the rest are kept in order.
PresetRecordCheck ReadPresetRecord(const nlohmann::ordered_json& record);

/// True for the maps a preset can be built on (every map but the backroom and prop-hunt maps).
bool IsSandboxMap(MapType map);

namespace PresetNames {
/// The longest name the naming field takes, in characters.
inline constexpr size_t kMaxNameLength = 32;
/// The longest thumbnail stem.
inline constexpr size_t kMaxStemLength = 40;

/// Spaces trimmed from both ends; a name longer than kMaxNameLength characters is cut.
std::string Clean(const std::string& typed);
/// A file-name stem for a preset name: ASCII letters, digits, space, '_' and '-' kept, every
/// other character (a UTF-8 sequence counts once) becomes '_', at most kMaxStemLength long,
/// no leading or trailing space, never empty. `taken` tells stems other presets already hold:
/// "-2", "-3"… is added until the stem is free.
std::string Stem(const std::string& name, const std::vector<std::string>& taken);
/// Whether `stem` could have come from Stem: only the kept characters, 1–kMaxStemLength + 4
/// long (room for a "-N" suffix), no leading or trailing space. Never a path or "..".
bool IsSafeStem(const std::string& stem);
/// "CaptTxt_" + stem + ".png".
std::string ThumbnailFile(const std::string& stem);
/// The stem of a recorded thumbnail file name when it follows the rule, else nothing.
std::optional<std::string> StemOfThumbnail(const std::string& file);
}  // namespace PresetNames
