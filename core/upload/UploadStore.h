#pragma once
// Where saved pictures live: the name list "uploadedKeys.es3", one record per name under
// "Uploaded_" + name in "UploadedData.es3", and the picture "UpTxt_" + stem + ".png" in the
// user folder. The name the player typed stays the key and the card's text; the file name uses
// only its safe stem (the presets' rule), so no name can reach outside the user folder.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/upload/UploadedImageData.h"

namespace UploadStore {

constexpr const char* kKeysFile = "uploadedKeys.es3";
constexpr const char* kDataFile = "UploadedData.es3";

/// The file-name stem of a name: a saved name keeps the stem of its record; a new one gets
/// the presets' stem (PresetNames::Stem), made unique among the other saved pictures.
std::string StemFor(const std::string& name);
/// "UpTxt_" + StemFor(name) + ".png".
std::string TexturePathFor(const std::string& name);
/// A picture name a record may carry: "UpTxt_" or "CaptTxt_" + a safe stem (PresetNames::IsSafeStem)
/// + ".png" — a bare file name of the user folder, never a path or "..".
bool IsSafeTexturePath(const std::string& texturePath);
/// The full path of a record's picture, or empty (with a log line) when the name is not safe.
std::string PicturePath(const std::string& texturePath);

nlohmann::ordered_json ToJson(const UploadedImageData& d);
/// Nothing unless it is an object with a text texturePath; other missing or bad numbers read 0.
std::optional<UploadedImageData> FromJson(const nlohmann::ordered_json& j);

/// Saved names, in the order the save store lists them.
std::vector<std::string> Names();
/// The name stored under key (its value), or the key itself.
std::string DisplayName(const std::string& key);
bool HasName(const std::string& name);
std::optional<UploadedImageData> LoadRecord(const std::string& name);
bool SaveRecord(const std::string& name, const UploadedImageData& d);
/// Deletes the record and the name where present (the picture file stays).
void Delete(const std::string& name);

}  // namespace UploadStore
