/*
 * Stores uploaded-picture records under "Uploaded_" plus the name in one save file, and the list
 * of names in another. The pictures are separate files named by a prefix, a stem and ".png";
 * StemFor chooses the stem by reading back the existing records. Names read from records are
 * checked against that pattern in PicturePath before they become paths in the user folder.
 */
#include "core/upload/UploadStore.h"

#include <cmath>

#include "core/data/JsonHelper.h"
#include "core/level/preset/PresetData.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/UserFolder.h"

namespace UploadStore {

namespace {

// The stem of a record's picture file when it follows the rule, else nothing.
std::optional<std::string> StemOfPicture(const std::string& file) {
  const std::string suffix = ".png";
  for (const std::string prefix : {"UpTxt_", "CaptTxt_"}) {
    // The size test uses <= so that a bare "UpTxt_.png", with an empty stem, does not match.
    if (file.size() <= prefix.size() + suffix.size() || file.compare(0, prefix.size(), prefix) != 0) continue;
    if (file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) return std::nullopt;
    std::string stem = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
    // Matching prefix and suffix is not enough: the stem must also pass the presets' rule before
    // it is used in a file name.
    return PresetNames::IsSafeStem(stem) ? std::optional<std::string>(stem) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string StemFor(const std::string& name) {
  // A saved name keeps its file; a new one takes the presets' stem rule, with "-2", "-3"…
  // when another saved picture holds that stem already.
  if (auto rec = LoadRecord(name); rec && rec->texturePath.rfind("UpTxt_", 0) == 0)
    if (auto stem = StemOfPicture(rec->texturePath)) return *stem;
  // Stems of both prefixes count as taken. The name's own record is left out so that it does not
  // compete with itself.
  std::vector<std::string> taken;
  for (const std::string& other : Names())
    if (other != name)
      if (auto rec = LoadRecord(other))
        if (auto stem = StemOfPicture(rec->texturePath)) taken.push_back(*stem);
  return PresetNames::Stem(name, taken);
}

std::string TexturePathFor(const std::string& name) { return "UpTxt_" + StemFor(name) + ".png"; }

bool IsSafeTexturePath(const std::string& p) { return StemOfPicture(p).has_value(); }

std::string PicturePath(const std::string& texturePath) {
  // A refused name gives an empty string, which callers must check before opening a file.
  if (!IsSafeTexturePath(texturePath)) {
    eng::Log::Error("Refused picture name \"" + texturePath + "\": not a picture file of the user folder");
    return {};
  }
  return eng::UserFolder::File(texturePath);
}

nlohmann::ordered_json ToJson(const UploadedImageData& d) {
  return nlohmann::ordered_json{{"sizeDelta", {{"x", d.sizeDelta.x}, {"y", d.sizeDelta.y}}},
                                {"texturePath", d.texturePath},
                                {"startXCut", d.startXCut},
                                {"startYCut", d.startYCut},
                                {"cutSize", d.cutSize}};
}

std::optional<UploadedImageData> FromJson(const nlohmann::ordered_json& j) {
  if (!j.is_object()) return std::nullopt;
  auto path = j.find("texturePath");
  // The picture name is the one required field; missing or unusable numbers become 0. The name's
  // form is not checked here but when PicturePath is asked for the file.
  if (path == j.end() || !path->is_string()) return std::nullopt;
  UploadedImageData d;
  d.texturePath = path->get<std::string>();
  if (auto size = j.find("sizeDelta"); size != j.end() && size->is_object()) {
    d.sizeDelta.x = float(JsonHelper::Number(*size, "x").value_or(0));
    d.sizeDelta.y = float(JsonHelper::Number(*size, "y").value_or(0));
  }
  d.startXCut = JsonHelper::Int(j, "startXCut").value_or(0);
  d.startYCut = JsonHelper::Int(j, "startYCut").value_or(0);
  d.cutSize = JsonHelper::Int(j, "cutSize").value_or(0);
  return d;
}

std::vector<std::string> Names() {
  // Before the first save there is no key file, and the list is simply empty.
  if (!eng::SaveStore::FileExists(kKeysFile)) return {};
  return eng::SaveStore::GetKeys(kKeysFile);
}

std::string DisplayName(const std::string& key) { return eng::SaveStore::LoadOr<std::string>(key, key, kKeysFile); }

bool HasName(const std::string& name) { return eng::SaveStore::KeyExists(name, kKeysFile); }

std::optional<UploadedImageData> LoadRecord(const std::string& name) {
  auto j = eng::SaveStore::Load("Uploaded_" + name, kDataFile);
  if (!j) return std::nullopt;
  return FromJson(*j);
}

bool SaveRecord(const std::string& name, const UploadedImageData& d) {
  // The record is written before the name is listed. A failed first save does not skip the second,
  // but the result is true only when both succeed.
  bool ok = eng::SaveStore::Save("Uploaded_" + name, ToJson(d), kDataFile);
  return eng::SaveStore::Save(name, name, kKeysFile) && ok;
}

void Delete(const std::string& name) {
  // Each key is checked on its own, so a name left in just one of the two files is still removed.
  // The picture file itself is not touched here.
  if (eng::SaveStore::KeyExists("Uploaded_" + name, kDataFile)) eng::SaveStore::DeleteKey("Uploaded_" + name, kDataFile);
  if (eng::SaveStore::KeyExists(name, kKeysFile)) eng::SaveStore::DeleteKey(name, kKeysFile);
}

}  // namespace UploadStore
