#pragma once
// Where presets live: each record under "Preset_" + name in the save store's default file, the
// list of names in "presetKeys.es3" (key and value both the name), and the thumbnail as
// "CaptTxt_" + stem + ".png" in the user folder. Every write is atomic; the name list is
// written last, so a listed name always has its record.
#include <optional>
#include <string>
#include <vector>

#include "core/level/preset/PresetData.h"
#include "engine/core/Image.h"

class PresetStore {
 public:
  static constexpr const char* kKeysFile = "presetKeys.es3";
  /// Thumbnails are this size; cards show the kCardHeight rows at the picture's bottom.
  static constexpr int kThumbWidth = 192, kThumbHeight = 128, kCardHeight = 108;

  static std::string RecordKey(const std::string& name) { return "Preset_" + name; }

  /// The listed preset names, in the order they were first saved.
  static std::vector<std::string> Names();
  /// The name is in the list.
  static bool Listed(const std::string& name);
  /// The record of a listed or unlisted name, checked; an absent record gives "no such preset".
  static PresetRecordCheck Check(const std::string& name);

  struct SaveResult {
    bool ok = false;
    std::string error;
    std::string thumbnailFile;  ///< written thumbnail's file name, empty when none was written
  };
  /// Writes `data` under `name` with `thumbnail` (may be empty: no picture is kept). The
  /// thumbnail's stem is the one the name's earlier record used, else a fresh one no other
  /// preset holds. When any write fails the old record, picture and list stay as they were.
  static SaveResult Save(const std::string& name, JSONPresetData data, const eng::Image& thumbnail);
  /// Removes the record and the list entry (the thumbnail file stays, as a later save of the
  /// same name replaces it). Logs each removal.
  static void Delete(const std::string& name);

  /// The card picture of a record: the kThumbWidth x kCardHeight region at the bottom of its
  /// thumbnail. Nothing (with one log line) when the record names no safe file, or the file is
  /// missing, unreadable or smaller than a thumbnail.
  static eng::ImagePtr CardPicture(const JSONPresetData& data);

 private:
  static std::vector<std::string> StemsOfOthers(const std::string& name);
};
