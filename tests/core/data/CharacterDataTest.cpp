// The player-editable character figures: seeding from the built-in resource on the first run of
// a version, reading the save store afterwards, edits surviving restarts, and recovery from bad
// rows, a damaged save file and a missing resource.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/data/JSONHandler.h"
#include "engine/storage/AtomicFile.h"
#include "tests/core/data/DataTestFixture.h"

namespace {

// Runs of the game are played out here: Data() creates the manager and loads the figures, an edit
// is written to the save store, Restart() gives a new scene and cold stores, and the next Data()
// shows what survived. The stored version decides the source: a different one brings back the
// built-in figures, the current one reads the store. Files are damaged after Restart() and before
// the next Data(), so that the load meets the changed text. BuiltInRowCount reads the resource
// directly and gives zero when it is missing.
size_t BuiltInRowCount() {
  auto text = eng::Resources::LoadTextAsset(DataManager::kBuiltInCharacterData);
  return text ? JSONHandler::ReadListFromString<JSONCharacterData>(*text).size() : 0;
}

// Looks past the manager into the save store. The result is -1 when the key, the row or its hp is
// missing, so an absent row cannot be mistaken for a real figure.
int StoredHp(const std::string& label) {
  auto rows = eng::SaveStore::Load(DataManager::kCharacterDataKey);
  if (!rows) return -1;
  for (const auto& row : *rows)
    if (row.value("spawnItemType", "") == label) return row.value("hp", -1);
  return -1;
}

// The stream is a temporary and closes at the end of the statement, so the text is written out
// before the next line runs. It replaces the whole file and leaves the backup alone.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

using CharacterData = DataTest;

TEST_F(CharacterData, FirstRunSeedsFromTheBuiltInFiguresAndTheNextRunReadsTheStore) {
  ASSERT_EQ(DataManager::GetVersionData(), "");
  DataManager& first = Data();
  EXPECT_TRUE(Logged("Current version not sync!"));
  EXPECT_FALSE(LoggedError());
  const size_t rows = BuiltInRowCount();
  ASSERT_GT(rows, 100u);
  EXPECT_EQ(first.CharacterStatMap().Size(), rows);
  EXPECT_EQ(first.CharacterDataList().size(), rows);
  EXPECT_EQ(DataManager::GetVersionData(), DataManager::ApplicationVersion());
  ASSERT_TRUE(eng::SaveStore::KeyExists(DataManager::kCharacterDataKey));
  EXPECT_EQ(eng::SaveStore::Load(DataManager::kCharacterDataKey)->size(), rows);
  // Copied as a plain number because first belongs to the scene that Restart() replaces.
  const int builtInHp = first.GetCharacterStat(SpawnItemType::EnemySoldier01)->hp;

  // Change the stored figures behind the game's back: the next run must show them.
  Restart();
  auto stored = *eng::SaveStore::Load(DataManager::kCharacterDataKey);
  for (auto& row : stored)
    if (row["spawnItemType"] == "EnemySoldier01") row = {{"spawnItemType", "EnemySoldier01"}, {"hp", builtInHp + 1}, {"atk", 3}};
  ASSERT_TRUE(eng::SaveStore::Save(DataManager::kCharacterDataKey, stored));
  // This second restart drops the cached store, so the next run reads the changed row from disk.
  // The stored version is still current, which is why nothing is seeded over it.
  Restart();
  DataManager& second = Data();
  EXPECT_FALSE(Logged("Current version not sync!"));
  EXPECT_EQ(second.GetCharacterStat(SpawnItemType::EnemySoldier01)->hp, builtInHp + 1);
  EXPECT_EQ(second.GetCharacterStat(SpawnItemType::EnemySoldier01)->atk, 3);
  EXPECT_EQ(second.CharacterStatMap().Size(), rows);
}

TEST_F(CharacterData, AnEditSurvivesARestartUntilTheVersionChanges) {
  const int builtInHp = Data().GetCharacterStat(SpawnItemType::NextbotGrin01)->hp;
  Data().OnChangeCharacterStat(SpawnItemType::NextbotGrin01, CharacterStat{builtInHp + 250, 42});
  ASSERT_TRUE(Data().WriteCharacterData());

  Restart();
  EXPECT_EQ(Data().GetCharacterStat(SpawnItemType::NextbotGrin01)->hp, builtInHp + 250);
  EXPECT_EQ(Data().GetCharacterStat(SpawnItemType::NextbotGrin01)->atk, 42);

  // A figure of another version in store: the built-in figures come back, and the version moves.
  DataManager::SaveVersionData("0.0.0-older");
  // Restart() flushes the pending version setting before the stores are read again, so the next
  // run finds the older version.
  Restart();
  EXPECT_EQ(Data().GetCharacterStat(SpawnItemType::NextbotGrin01)->hp, builtInHp);
  EXPECT_TRUE(Logged("Current version not sync!"));
  EXPECT_EQ(DataManager::GetVersionData(), DataManager::ApplicationVersion());
  EXPECT_EQ(StoredHp("NextbotGrin01"), builtInHp);
}

// A version that cannot be read is no version change: the saved figures stay the player's.
TEST_F(CharacterData, AnUnreadableStoredVersionKeepsTheSavedFigures) {
  const std::string settings = eng::UserFolder::File("settings.json");
  const struct {
    const char* what;
    std::string settingsText;  // written over settings.json and its backup
  } cases[] = {
      {"settings and backup damaged", "not json"},
      {"version of the wrong kind", R"({"GameVersion": 7})"},
      {"version missing", "{}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Data().OnChangeCharacterStat(SpawnItemType::Pig, CharacterStat{4242, 3});
    ASSERT_TRUE(Data().WriteCharacterData());
    // The restart comes first because it flushes settings; a flush after the files were damaged
    // could write the good version back.
    Restart();
    WriteText(settings, c.settingsText);
    // The backup gets the same text, or the version could be recovered from it.
    WriteText(eng::AtomicFile::BackupPath(settings), c.settingsText);
    // Restart() has already read the good settings, so they are dropped from memory here.
    eng::StoredSettings::Reload();
    EXPECT_EQ(Data().GetCharacterStat(SpawnItemType::Pig)->hp, 4242);
    EXPECT_EQ(StoredHp("Pig"), 4242);
    EXPECT_FALSE(Logged("Current version not sync!"));
    // The version is stored again although the figures were kept, so the next run is an ordinary
    // one.
    EXPECT_EQ(DataManager::GetVersionData(), DataManager::ApplicationVersion());
    Restart();
  }
}

TEST_F(CharacterData, RecordsAreSharedAndUnknownKindsGetDefaultsWithoutGrowingTheMap) {
  DataManager& dm = Data();
  auto held = dm.GetCharacterStat(SpawnItemType::AllyMedic01);
  // Both calls give the same pointer, so an edit has to change the record in place rather than
  // replace it.
  EXPECT_EQ(held, dm.GetCharacterStat(SpawnItemType::AllyMedic01));
  dm.OnChangeCharacterStat(SpawnItemType::AllyMedic01, CharacterStat{7, 8});
  EXPECT_EQ(held->hp, 7);  // a character holding the record sees the edit at once
  EXPECT_EQ(held->atk, 8);

  const size_t size = dm.CharacterStatMap().Size();
  auto fallback = dm.GetCharacterStat(SpawnItemType::TvRack);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->hp, 100);
  EXPECT_EQ(fallback->atk, 10);
  // The first fallback is still held, so a different address proves that the second call made a
  // new record.
  EXPECT_NE(fallback, dm.GetCharacterStat(SpawnItemType::TvRack));
  EXPECT_EQ(dm.CharacterStatMap().Size(), size);

  // The stat editor may add a kind; it is written at the end, in map order.
  dm.OnChangeCharacterStat(SpawnItemType::TvRack, CharacterStat{5, 6});
  EXPECT_EQ(dm.CharacterStatMap().Size(), size + 1);
  ASSERT_TRUE(dm.WriteCharacterData());
  auto rows = *eng::SaveStore::Load(DataManager::kCharacterDataKey);
  ASSERT_EQ(rows.size(), size + 1);
  // TvRack has value 144, below nextbots such as 182 that are already in the map, so its place at
  // the end shows that rows follow insertion and not value.
  EXPECT_EQ(rows.back()["spawnItemType"], "TvRack");
  EXPECT_EQ(rows.back()["hp"], 5);
}

TEST_F(CharacterData, BuiltInFiguresCoverEveryCharacterKind) {
  DataManager& dm = Data();
  for (SpawnItemCategory c : {SpawnItemCategory::Nextbots, SpawnItemCategory::Enemies, SpawnItemCategory::Allies,
                              SpawnItemCategory::Animals, SpawnItemCategory::Zombies})
    for (const auto& [type, entry] : *dm.SpawnItemData().GetSpawnItemMap(c)) {
      // ImageUpload sits in the Nextbots tab but is not required to have figures.
      if (type == SpawnItemType::ImageUpload) continue;
      // Find is used because GetCharacterStat answers a missing kind with 100 and 10, which would
      // hide the gap.
      const auto* stat = dm.CharacterStatMap().Find(type);
      ASSERT_NE(stat, nullptr) << eng::EnumLabel(type);
      EXPECT_GT((*stat)->hp, 0) << eng::EnumLabel(type);
      EXPECT_GT((*stat)->atk, 0) << eng::EnumLabel(type);
    }
}

TEST_F(CharacterData, BadStoredRowsAreSkippedAndLaterRowsStillLoad) {
  // With the current version stored, the run reads these rows instead of seeding over them.
  DataManager::SaveVersionData(DataManager::ApplicationVersion());
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  rows.push_back({{"spawnItemType", "Pig"}, {"hp", 11}, {"atk", 1}});
  rows.push_back({{"spawnItemType", "Unicorn"}, {"hp", 12}, {"atk", 2}});
  // This row has no hp or atk. It is the one reported as row 2, since rows count from zero.
  rows.push_back({{"spawnItemType", "Giraffe"}});
  rows.push_back({{"spawnItemType", "Kangaroo"}, {"hp", 14}, {"atk", 4}});
  ASSERT_TRUE(eng::SaveStore::Save(DataManager::kCharacterDataKey, rows));
  Restart();
  DataManager& dm = Data();
  EXPECT_TRUE(Logged("Saved character data: unknown SpawnItemType label \"Unicorn\", row skipped"));
  EXPECT_TRUE(eng::Log::Contains("Saved character data: row 2 skipped"));
  EXPECT_EQ(dm.CharacterStatMap().Keys(), (std::vector<SpawnItemType>{SpawnItemType::Pig, SpawnItemType::Kangaroo}));
  EXPECT_EQ(dm.GetCharacterStat(SpawnItemType::Kangaroo)->hp, 14);
}

TEST_F(CharacterData, ADamagedSaveFileIsRecoveredFromItsBackup) {
  Data().OnChangeCharacterStat(SpawnItemType::Pig, CharacterStat{777, 1});
  ASSERT_TRUE(Data().WriteCharacterData());
  Data().OnChangeCharacterStat(SpawnItemType::Pig, CharacterStat{888, 1});
  ASSERT_TRUE(Data().WriteCharacterData());  // the previous save (777) is now the backup
  const size_t size = Data().CharacterStatMap().Size();
  const std::string file = eng::SaveStore::FilePath(eng::SaveStore::kDefaultFile);

  Restart();
  WriteText(file, "{\"CharacterData\": [ {\"spawnItemType\": ");
  DataManager& dm = Data();
  EXPECT_TRUE(eng::Log::Contains("is damaged; kept aside"));
  // The backup is one save behind, so recovery gives 777 and the 888 edit is lost.
  EXPECT_EQ(dm.GetCharacterStat(SpawnItemType::Pig)->hp, 777);
  EXPECT_EQ(dm.CharacterStatMap().Size(), size);
}

TEST_F(CharacterData, WithTheSaveFileAndItsBackupDamagedTheBuiltInFiguresAreUsedAgain) {
  const int builtInHp = Data().GetCharacterStat(SpawnItemType::Pig)->hp;
  Data().OnChangeCharacterStat(SpawnItemType::Pig, CharacterStat{builtInHp + 5, 1});
  ASSERT_TRUE(Data().WriteCharacterData());
  const std::string file = eng::SaveStore::FilePath(eng::SaveStore::kDefaultFile);

  Restart();
  WriteText(file, "garbage");
  WriteText(eng::AtomicFile::BackupPath(file), "garbage too");
  DataManager& dm = Data();
  // The stored version still matches here; it is the unreadable store alone that brings the
  // built-in figures back.
  EXPECT_TRUE(Logged("Saved character data missing or unreadable; using the built-in figures"));
  EXPECT_EQ(dm.GetCharacterStat(SpawnItemType::Pig)->hp, builtInHp);
  EXPECT_EQ(dm.CharacterStatMap().Size(), BuiltInRowCount());
  EXPECT_EQ(StoredHp("Pig"), builtInHp);  // the store holds whole figures again
}

TEST_F(CharacterData, AMissingBuiltInResourceLeavesTheMapEmptyAndStoresNothing) {
  eng::Resources::SetRoot(UserDir());  // a folder with no resources in it
  DataManager& dm = Data();
  EXPECT_TRUE(dm.CharacterStatMap().Empty());
  EXPECT_EQ(dm.GetCharacterStat(SpawnItemType::EnemySoldier01)->hp, 100);
  EXPECT_EQ(dm.GetCharacterStat(SpawnItemType::EnemySoldier01)->atk, 10);
  EXPECT_FALSE(eng::SaveStore::KeyExists(DataManager::kCharacterDataKey));
  // No version without figures: the next run (with its resources back) seeds properly.
  EXPECT_EQ(DataManager::GetVersionData(), "");
  Restart();
  // The root must be back in place before Data() loads the figures.
  eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
  EXPECT_EQ(Data().CharacterStatMap().Size(), BuiltInRowCount());
  EXPECT_EQ(DataManager::GetVersionData(), DataManager::ApplicationVersion());
}

TEST_F(CharacterData, SensitivityIsStoredWithItsDefault) {
  EXPECT_FLOAT_EQ(DataManager::GetSensitivitySetting(), 0.3f);
  DataManager::SaveSensitivitySetting(0.75f);
  // The restart writes the pending setting and reads the settings again, so 0.75 comes from disk
  // and not from memory.
  Restart();
  EXPECT_FLOAT_EQ(DataManager::GetSensitivitySetting(), 0.75f);
}
