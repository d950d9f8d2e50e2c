/*
 * Keeps presets in three places that must agree: a record in the save store, a name in the key
 * list and a picture in the user folder. Save writes the picture under a temporary name, then the
 * record, then moves the picture into place and lists the name. Reading goes the other way, from a
 * name to its checked record and from there to the card picture. A preset keeps the same picture
 * file across saves, because its stem is read back from the earlier record.
 */
#include "core/level/preset/PresetStore.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/UserFolder.h"

namespace {

// Reads the raw record instead of using Check, so a preset that can no longer be loaded, for
// example because its map label is unknown, still holds on to its stem.
std::optional<std::string> RecordedStem(const std::string& name) {
  auto rec = eng::SaveStore::Load(PresetStore::RecordKey(name));
  if (!rec || !rec->is_object()) return std::nullopt;
  auto it = rec->find("previewTexturePath");
  if (it == rec->end() || !it->is_string()) return std::nullopt;
  return PresetNames::StemOfThumbnail(it->get<std::string>());
}

}  // namespace

std::vector<std::string> PresetStore::Names() {
  std::vector<std::string> names;
  if (!eng::SaveStore::FileExists(kKeysFile)) return names;
  for (const std::string& key : eng::SaveStore::GetKeys(kKeysFile)) names.push_back(key);
  return names;
}

bool PresetStore::Listed(const std::string& name) {
  return eng::SaveStore::FileExists(kKeysFile) && eng::SaveStore::KeyExists(name, kKeysFile);
}

PresetRecordCheck PresetStore::Check(const std::string& name) {
  auto rec = eng::SaveStore::Load(RecordKey(name));
  if (!rec) {
    PresetRecordCheck c;
    c.error = "no saved scene has this name";
    return c;
  }
  return ReadPresetRecord(*rec);
}

std::vector<std::string> PresetStore::StemsOfOthers(const std::string& name) {
  std::vector<std::string> stems;
  for (const std::string& other : Names())
    if (other != name)
      if (auto s = RecordedStem(other)) stems.push_back(*s);
  return stems;
}

PresetStore::SaveResult PresetStore::Save(const std::string& name, JSONPresetData data, const eng::Image& thumbnail) {
  SaveResult result;
  std::string stem;
  std::string pending, finalPath;
  // Whatever path the caller passed is dropped; the record names a picture only if one was written
  // in this call.
  data.previewTexturePath.clear();
  if (!thumbnail.Empty()) {
    auto previous = RecordedStem(name);
    stem = previous ? *previous : PresetNames::Stem(name, StemsOfOthers(name));
    const std::string file = PresetNames::ThumbnailFile(stem);
    finalPath = eng::UserFolder::File(file);
    // The temporary file sits in the same folder as the final one, so the later rename does not
    // have to cross file systems.
    pending = finalPath + ".pending";
    std::string err;
    // The picture goes beside the old one first; it replaces it only once the record is safe.
    if (!eng::SavePng(thumbnail, pending, &err)) {
      result.error = "the thumbnail could not be written (" + err + ")";
      // The error_code overload does not throw, so a failed clean-up cannot hide the error being
      // reported.
      std::error_code ec;
      std::filesystem::remove(pending, ec);
      return result;
    }
    data.previewTexturePath = file;
  }
  if (!eng::SaveStore::Save(RecordKey(name), PresetToJson(data))) {
    result.error = "the scene could not be written";
    if (!pending.empty()) {
      std::error_code ec;
      std::filesystem::remove(pending, ec);
    }
    return result;
  }
  if (!pending.empty()) {
    std::error_code ec;
    std::filesystem::rename(pending, finalPath, ec);
    // The record is already stored, so a failed rename is only a warning and the save goes on with
    // thumbnailFile left empty.
    if (ec) {
      eng::Log::Warning("preset " + name + ": thumbnail not replaced (" + ec.message() + ")");
      std::filesystem::remove(pending, ec);
    } else {
      result.thumbnailFile = data.previewTexturePath;
    }
  }
  // A name already listed is not written again; saving over an existing preset leaves the list
  // alone.
  if (!Listed(name) && !eng::SaveStore::Save(name, name, kKeysFile)) {
    result.error = "the list of saved scenes could not be written";
    return result;
  }
  result.ok = true;
  return result;
}

void PresetStore::Delete(const std::string& name) {
  // Record and list entry are tested separately, so a preset that has only one of them can still
  // be removed.
  if (eng::SaveStore::KeyExists(RecordKey(name))) {
    eng::Log::Info("Delete preset data: " + name);
    eng::SaveStore::DeleteKey(RecordKey(name));
  }
  if (Listed(name)) {
    eng::Log::Info("Delete preset key: " + name);
    eng::SaveStore::DeleteKey(name, kKeysFile);
  }
}

eng::ImagePtr PresetStore::CardPicture(const JSONPresetData& data) {
  if (data.previewTexturePath.empty()) return nullptr;
  // The file name comes from stored data, so it is taken apart and rebuilt from its stem instead
  // of being used as a path directly.
  auto stem = PresetNames::StemOfThumbnail(data.previewTexturePath);
  if (!stem) {
    eng::Log::Warning("preset thumbnail refused: '" + data.previewTexturePath + "' is not a thumbnail name");
    return nullptr;
  }
  const std::string path = eng::UserFolder::File(PresetNames::ThumbnailFile(*stem));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    eng::Log::Info("preset thumbnail missing: " + data.previewTexturePath);
    return nullptr;
  }
  eng::Image img;
  std::string err;
  if (!eng::LoadPng(path, img, &err)) {
    eng::Log::Warning("preset thumbnail unreadable: " + data.previewTexturePath + " (" + err + ")");
    return nullptr;
  }
  // Both sizes are tested before the crop so that its start row cannot be negative. A full
  // thumbnail 128 rows high is cropped from row 128 - 108 = 20.
  if (img.Width() < kThumbWidth || img.Height() < kCardHeight) {
    eng::Log::Warning("preset thumbnail too small: " + data.previewTexturePath);
    return nullptr;
  }
  // Rows are stored top first: the bottom kCardHeight rows are the region the card shows.
  return std::make_shared<eng::Image>(img.Crop(0, img.Height() - kCardHeight, kThumbWidth, kCardHeight));
}
