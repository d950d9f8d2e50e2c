#pragma once
// Where saved pictures live: the name list "uploadedKeys.es3", one record per name under
// "Uploaded_" + name in "UploadedData.es3", and the picture "UpTxt_" + stem + ".png" in the
// user folder. The name the player typed stays the key and the card's text; the file name uses
// only its safe stem (eng::UserFolder::SafeName), so no name can reach outside the user folder.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/upload/UploadedImageData.h"

namespace UploadStore {

constexpr const char* kKeysFile = "uploadedKeys.es3";
constexpr const char* kDataFile = "UploadedData.es3";

/// "UpTxt_" + safe stem of name + ".png".
std::string TexturePathFor(const std::string& name);
/// A picture name a record may carry: a bare file name (no folder, no "..") starting with
/// "UpTxt_" or "CaptTxt_" and ending in ".png", made only of the characters a safe stem has.
bool IsSafeTexturePath(const std::string& texturePath);
/// The full path of a record's picture, or empty (with a log line) when the name is not safe.
std::string PicturePath(const std::string& texturePath);

nlohmann::ordered_json ToJson(const UploadedImageData& d);
/// Nothing when a field is missing or has the wrong type.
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
