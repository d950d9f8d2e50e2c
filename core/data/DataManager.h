#pragma once
// Holds the content catalogue, the four smaller authored tables and the player-editable
// character figures. The tables are read from resources/Catalogue/ when the manager is
// created; the figures come from the save store, or from the built-in "Data/CharacterData"
// on the first run of each application version.
#include <memory>
#include <string>
#include <vector>

#include "core/data/BackroomCharacterData.h"
#include "core/data/BombData.h"
#include "core/data/CharacterStat.h"
#include "core/data/JSONCharacterData.h"
#include "core/data/NextbotData.h"
#include "core/data/OrderedMap.h"
#include "core/data/SpawnItemData.h"
#include "core/data/WeaponData.h"
#include "core/game/Singleton.h"

/// The figures of every character kind, in the order they were read; records are shared with
/// the characters and the stat editor that hold them.
using CharacterStatMap = OrderedMap<SpawnItemType, std::shared_ptr<CharacterStat>>;

class DataManager : public Singleton<DataManager> {
 public:
  /// Save-store key (default file) of the player's figures.
  static constexpr const char* kCharacterDataKey = "CharacterData";
  /// Stored setting: the application version whose figures are in the save store.
  static constexpr const char* kVersionKey = "GameVersion";
  static constexpr const char* kSensitivityKey = "Sensitivity";
  /// The built-in default figures (a text resource in JsonHelper's list format).
  static constexpr const char* kBuiltInCharacterData = "Data/CharacterData";

  /// Loads the authored tables, then the character figures (ReadCharacterData).
  void Awake() override;

  // The authored tables, read-only for the rest of the game.
  /// The content catalogue.
  const ::SpawnItemData& SpawnItemData() const { return spawnItemData; }
  /// Faces and sounds of the nextbots.
  const ::NextbotData& NextbotData() const { return nextbotData; }
  /// HUD pictures of the weapons and which are main guns.
  const ::WeaponData& WeaponData() const { return weaponData; }
  /// Blast figures per bomb kind.
  const ::BombData& BombData() const { return bombData; }
  /// Figures of the backroom nextbots.
  const ::BackroomCharacterData& BackroomCharData() const { return backroomCharData; }
  /// The player-editable figures (change them through OnChangeCharacterStat).
  const ::CharacterStatMap& CharacterStatMap() const { return characterStatMap; }
  /// The rows last read (from the save store or the built-in resource).
  const std::vector<JSONCharacterData>& CharacterDataList() const { return characterDataList; }

  /// The shared record of a kind, so edits are seen by everyone holding it; for a kind with no
  /// entry, a fresh record of hp 100 and atk 10 that is not added to the map. Never null.
  std::shared_ptr<CharacterStat> GetCharacterStat(SpawnItemType characterType) const;
  /// Fills characterStatMap: from the save store when the stored version equals this
  /// application's, else from the built-in figures, which are then saved and the version stored.
  /// Rows with an unknown kind are skipped with a log line.
  void ReadCharacterData();
  /// Sets a kind's figures (copied into its shared record), adding the kind when absent.
  void OnChangeCharacterStat(SpawnItemType type, const CharacterStat& newStat);
  /// Saves the figures of a map, in its order, under "CharacterData"; false when the write failed.
  static bool WriteCharacterData(const ::CharacterStatMap& map);
  /// Saves characterStatMap (the stat editor calls it when it closes).
  bool WriteCharacterData();

  /// Stores the look sensitivity (0 to 1) as the setting "Sensitivity".
  static void SaveSensitivitySetting(float value);
  /// The stored look sensitivity, 0.3 when never stored.
  static float GetSensitivitySetting();
  /// Stores the version whose figures are in the save store ("GameVersion").
  static void SaveVersionData(const std::string& version);
  /// The stored version, empty when never stored.
  static std::string GetVersionData();
  /// This build's version text (PB_VERSION).
  static std::string ApplicationVersion();

 private:
  /// Adds the rows to characterStatMap, skipping unknown kinds and repeats with a log line.
  void AddRows(const std::vector<JSONCharacterData>& rows, const std::string& source);
  /// Loads the built-in figures and saves them; false when the resource is missing.
  bool SeedFromBuiltIn();

  ::SpawnItemData spawnItemData;
  ::NextbotData nextbotData;
  ::WeaponData weaponData;
  ::BombData bombData;
  ::BackroomCharacterData backroomCharData;
  std::vector<JSONCharacterData> characterDataList;
  ::CharacterStatMap characterStatMap;
};
