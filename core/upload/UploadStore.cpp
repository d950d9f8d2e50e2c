#include "core/upload/UploadStore.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/UserFolder.h"

namespace UploadStore {

std::string TexturePathFor(const std::string& name) { return "UpTxt_" + eng::UserFolder::SafeName(name) + ".png"; }

bool IsSafeTexturePath(const std::string& p) {
  std::string stem;
  for (const char* prefix : {"UpTxt_", "CaptTxt_"})
    if (p.rfind(prefix, 0) == 0) stem = p.substr(std::string(prefix).size());
  if (stem.size() < 5 || stem.compare(stem.size() - 4, 4, ".png") != 0) return false;
  stem.resize(stem.size() - 4);
  if (stem.empty()) return false;
  for (unsigned char c : stem)
    if (!(std::isalnum(c) || c == ' ' || c == '_' || c == '-')) return false;
  return true;
}

std::string PicturePath(const std::string& texturePath) {
  if (!IsSafeTexturePath(texturePath)) {
    eng::Log::Error("Refused picture name \"" + texturePath + "\": not a picture file of the user folder");
    return {};
  }
  return eng::UserFolder::File(texturePath);
}

nlohmann::ordered_json ToJson(const UploadedImageData& d) {
  nlohmann::ordered_json j;
  j["sizeDelta"] = {{"x", d.sizeDelta.x}, {"y", d.sizeDelta.y}};
  j["texturePath"] = d.texturePath;
  j["startXCut"] = d.startXCut;
  j["startYCut"] = d.startYCut;
  j["cutSize"] = d.cutSize;
  return j;
}

std::optional<UploadedImageData> FromJson(const nlohmann::ordered_json& j) {
  try {
    UploadedImageData d;
    const auto& s = j.at("sizeDelta");
    d.sizeDelta = eng::Vec2(s.at("x").get<float>(), s.at("y").get<float>());
    d.texturePath = j.at("texturePath").get<std::string>();
    d.startXCut = j.at("startXCut").get<int>();
    d.startYCut = j.at("startYCut").get<int>();
    d.cutSize = j.at("cutSize").get<int>();
    return d;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::vector<std::string> Names() {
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
  bool ok = eng::SaveStore::Save("Uploaded_" + name, ToJson(d), kDataFile);
  return eng::SaveStore::Save(name, name, kKeysFile) && ok;
}

void Delete(const std::string& name) {
  if (eng::SaveStore::KeyExists("Uploaded_" + name, kDataFile)) eng::SaveStore::DeleteKey("Uploaded_" + name, kDataFile);
  if (eng::SaveStore::KeyExists(name, kKeysFile)) eng::SaveStore::DeleteKey(name, kKeysFile);
}

}  // namespace UploadStore
