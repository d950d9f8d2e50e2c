// The JSON file and list helpers: paths under the user folder, atomic writes, and reads that
// never throw on empty, damaged or partly bad content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/data/JSONHandler.h"
#include "core/data/JSONCharacterData.h"
#include "engine/storage/AtomicFile.h"
#include "tests/core/data/DataTestFixture.h"

namespace fs = std::filesystem;

using JsonFiles = DataTest;

TEST_F(JsonFiles, PathsLieInTheDataFolderOfTheUserFolderAndUnsafeNamesAreRefused) {
  std::string path = JSONHandler::GetPath("Stats.json");
  EXPECT_EQ(fs::path(path), fs::path(eng::UserFolder::Path()) / "Data" / "Stats.json");
  EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path()));
  // Each refused name must give an empty path and its own log line. The log is cleared per name,
  // so a line left by the name before cannot satisfy the check.
  for (const char* bad : {"", "../escape.json", "a/b.json", "a\\b.json", ".."}) {
    eng::Log::ClearRecent();
    EXPECT_EQ(JSONHandler::GetPath(bad), "") << bad;
    EXPECT_TRUE(eng::Log::Contains("JSON file name refused")) << bad;
  }
  // A save under a refused name must fail as well. Resolved from the Data folder, "../escape.json"
  // would land directly in the user folder, so that is where the stray file is looked for.
  EXPECT_FALSE(JSONHandler::SaveToJSON(std::vector<JSONCharacterData>{}, "../escape.json"));
  EXPECT_FALSE(fs::exists(fs::path(eng::UserFolder::Path()) / "escape.json"));
}

TEST_F(JsonFiles, ListsRoundTripThroughFilesAndAResaveKeepsThePreviousCopy) {
  std::vector<JSONCharacterData> first = {{"Pig", 80, 8}, {"Giraffe", 200, 15}};
  ASSERT_TRUE(JSONHandler::SaveToJSON(first, "Rows.json"));
  const std::string path = JSONHandler::GetPath("Rows.json");
  EXPECT_TRUE(Logged(path));  // the full path is logged before writing
  auto onDisk = nlohmann::json::parse(JSONHandler::ReadFile(path));
  // A list is stored as an object with its rows under "Items", not as a bare array; the reading
  // cases further down refuse a bare array for the same reason.
  ASSERT_TRUE(onDisk.contains("Items"));
  EXPECT_EQ(onDisk["Items"].size(), 2u);
  EXPECT_EQ(JSONHandler::ReadListFromJSON<JSONCharacterData>("Rows.json"), first);

  std::vector<JSONCharacterData> second = {{"Kangaroo", 150, 20}};
  ASSERT_TRUE(JSONHandler::SaveToJSON(second, "Rows.json"));
  EXPECT_EQ(JSONHandler::ReadListFromJSON<JSONCharacterData>("Rows.json"), second);
  // After the second save the file holds the one Kangaroo row, while the backup beside it still
  // holds the two rows of the first save in the same "Items" form.
  auto backup = eng::AtomicFile::Read(eng::AtomicFile::BackupPath(path));
  ASSERT_TRUE(backup.has_value());
  EXPECT_EQ(JsonHelper::FromJson<JSONCharacterData>(*backup), first);

  // A single value is the whole file.
  ASSERT_TRUE(JSONHandler::SaveToJSON(JSONCharacterData{"Pig", 1, 2}, "One.json"));
  // The extra parentheses keep the commas of the braced value from splitting the macro's
  // arguments.
  EXPECT_EQ(JSONHandler::ReadFromJSON<JSONCharacterData>("One.json"), (JSONCharacterData{"Pig", 1, 2}));
}

TEST_F(JsonFiles, EmptyMissingOrDamagedContentReadsAsNothing) {
  struct Case {
    const char* text;
    size_t rows;
    bool logs;
  };
  // Empty text, an empty object and an empty list are normal and log nothing; text that is cut off
  // or has the wrong shape gives no rows and an error. In the last case a bad row costs just
  // itself: of five entries, the one without a type, the bare 7 and the one with text for hp are
  // dropped, so 2 remain and an error is logged.
  const Case cases[] = {
      {"", 0, false},
      {"{}", 0, false},
      {"{\"Items\": []}", 0, false},
      {"{\"Items\": [", 0, true},
      {"[1, 2]", 0, true},
      {"{\"Items\": 3}", 0, true},
      {R"({"Items": [{"spawnItemType": "Pig", "hp": 1, "atk": 2}, {"hp": 5}, 7,
                     {"spawnItemType": "Giraffe", "hp": "lots", "atk": 1},
                     {"spawnItemType": "Kangaroo", "hp": 3, "atk": 4}]})",
       2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    eng::Log::ClearRecent();
    EXPECT_EQ(JSONHandler::ReadListFromString<JSONCharacterData>(c.text).size(), c.rows);
    EXPECT_EQ(LoggedError(), c.logs);
  }

  EXPECT_EQ(JSONHandler::ReadFile(JSONHandler::GetPath("Absent.json")), "");
  EXPECT_FALSE(JSONHandler::ReadFromJSON<JSONCharacterData>("Absent.json").has_value());
  EXPECT_TRUE(JSONHandler::ReadListFromJSON<JSONCharacterData>("Absent.json").empty());
  // WriteFile stores raw text, which lets the test create content that SaveToJSON would not
  // produce. An empty object parses, yet counts as no value.
  ASSERT_TRUE(JSONHandler::WriteFile(JSONHandler::GetPath("Empty.json"), "{}"));
  EXPECT_FALSE(JSONHandler::ReadFromJSON<JSONCharacterData>("Empty.json").has_value());
  ASSERT_TRUE(JSONHandler::WriteFile(JSONHandler::GetPath("Broken.json"), "{\"hp\": "));
  eng::Log::ClearRecent();
  EXPECT_FALSE(JSONHandler::ReadFromJSON<JSONCharacterData>("Broken.json").has_value());
  EXPECT_TRUE(Logged("JSON file Broken.json does not parse"));
}

TEST_F(JsonFiles, KeyValueFilesReadAsText) {
  ASSERT_TRUE(JSONHandler::WriteFile(JSONHandler::GetPath("Keys.json"), R"({"a": "one", "b": 2, "c": [true]})"));
  auto kv = JSONHandler::ReadKeyValueStringFromJSON("Keys.json");
  // Text values come back without their quotes, and other values as their JSON text: 2 becomes "2"
  // and the array becomes "[true]".
  EXPECT_EQ(kv, (std::map<std::string, std::string>{{"a", "one"}, {"b", "2"}, {"c", "[true]"}}));
  ASSERT_TRUE(JSONHandler::WriteFile(JSONHandler::GetPath("NotObject.json"), "[1]"));
  // A root that is not an object has no keys, so it reads as an empty map, the same as an absent
  // file.
  EXPECT_TRUE(JSONHandler::ReadKeyValueStringFromJSON("NotObject.json").empty());
  EXPECT_TRUE(JSONHandler::ReadKeyValueStringFromJSON("Absent.json").empty());
}
