#include "core/data/DataManager.h"
#include "core/ui/widgets/LoggerDebug.h"

#include "core/data/JSONHandler.h"
#include "core/data/JsonHelper.h"
#include "core/data/StringToEnum.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"

void DataManager::Awake() {
  spawnItemData = ::SpawnItemData::Load();
  nextbotData = ::NextbotData::Load();
  weaponData = ::WeaponData::Load();
  bombData = ::BombData::Load();
  backroomCharData = ::BackroomCharacterData::Load();
  ReadCharacterData();
}

std::shared_ptr<CharacterStat> DataManager::GetCharacterStat(SpawnItemType characterType) const {
  if (const auto* stat = characterStatMap.Find(characterType)) return *stat;
  return std::make_shared<CharacterStat>();
}

void DataManager::ReadCharacterData() {
  characterStatMap.Clear();
  characterDataList.clear();
  const std::string version = ApplicationVersion();
  const std::string stored = GetVersionData();
  // Only a version that was read and differs counts as a change. A missing or unreadable one
  // (settings.json and its backup damaged, or a value of the wrong kind) says nothing about the
  // figures in the save store, so they are read rather than replaced.
  if (stored.empty() || stored == version) {
    auto rows = eng::SaveStore::Load(kCharacterDataKey);
    if (rows && rows->is_array()) {
      characterDataList = JsonHelper::ItemsFrom<JSONCharacterData>(*rows, "Saved character data");
      AddRows(characterDataList, "Saved character data");
      if (stored.empty()) {
        eng::Log::Warning("The stored game version is missing or unreadable; keeping the saved character data");
        SaveVersionData(version);
      }
      return;
    }
    // The version says figures were saved, but the store has none it can read (a damaged
    // file with no good backup): start again from the built-in figures rather than from none.
    if (!stored.empty()) eng::Log::Warning("Saved character data missing or unreadable; using the built-in figures");
  }
  if (stored != version) {
    eng::Log::Info("Current version not sync!");
    LoggerDebug::Info("Current version not sync!");
  }
  SeedFromBuiltIn();
}

bool DataManager::SeedFromBuiltIn() {
  auto text = eng::Resources::LoadTextAsset(kBuiltInCharacterData);
  if (!text) return false;  // the map stays empty: every kind uses the defaults
  characterDataList = JSONHandler::ReadListFromString<JSONCharacterData>(*text);
  AddRows(characterDataList, kBuiltInCharacterData);
  // The version is stored only once the figures are safely saved, so a failure (or a crash)
  // in between makes the next run seed again instead of finding a version with no figures.
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const auto& row : characterDataList) rows.push_back(row);
  if (!eng::SaveStore::Save(kCharacterDataKey, rows)) {
    eng::Log::Error("Character data could not be saved; the built-in figures will be read again next run");
    return true;
  }
  SaveVersionData(ApplicationVersion());
  eng::StoredSettings::Flush();
  return true;
}

void DataManager::AddRows(const std::vector<JSONCharacterData>& rows, const std::string& source) {
  for (const auto& row : rows) {
    auto type = Utilities::StringToTEnum<SpawnItemType>(row.spawnItemType);
    if (!type) {
      eng::Log::Error(source + ": unknown SpawnItemType label \"" + row.spawnItemType + "\", row skipped");
      continue;
    }
    if (!characterStatMap.Insert(*type, std::make_shared<CharacterStat>(CharacterStat{row.hp, row.atk})))
      eng::Log::Warning(source + ": " + row.spawnItemType + " listed twice, later row ignored");
  }
}

void DataManager::OnChangeCharacterStat(SpawnItemType type, const CharacterStat& newStat) {
  auto& record = characterStatMap[type];
  if (!record) record = std::make_shared<CharacterStat>();
  *record = newStat;
}

bool DataManager::WriteCharacterData(const ::CharacterStatMap& map) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const auto& [type, stat] : map) {
    if (!stat) continue;
    rows.push_back(JSONCharacterData{eng::EnumName(type), stat->hp, stat->atk});
  }
  return eng::SaveStore::Save(kCharacterDataKey, rows);
}

bool DataManager::WriteCharacterData() { return WriteCharacterData(characterStatMap); }

void DataManager::SaveSensitivitySetting(float value) { eng::StoredSettings::SetFloat(kSensitivityKey, value); }

float DataManager::GetSensitivitySetting() { return eng::StoredSettings::GetFloat(kSensitivityKey, 0.3f); }

void DataManager::SaveVersionData(const std::string& version) {
  eng::StoredSettings::SetString(kVersionKey, version);
}

std::string DataManager::GetVersionData() { return eng::StoredSettings::GetString(kVersionKey, ""); }

std::string DataManager::ApplicationVersion() { return PB_VERSION; }
