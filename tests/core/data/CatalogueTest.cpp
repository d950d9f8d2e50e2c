// The content catalogue and the smaller authored tables: lookups and their log lines, the
// authored content's coverage, and loading that survives bad rows and files.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/data/CatalogueReader.h"
#include "core/data/NextbotType.h"
#include "core/data/StringToEnum.h"
#include "core/types/SyringeType.h"
#include "tests/core/data/DataTestFixture.h"

namespace {

// Tables come from two sources: short inline JSON handed to FromJson, where one odd row can be
// isolated, and the real resources loaded through Data(). The tests then look at both the rows
// that came back and the recent log lines. The log builds up within a test, so it is cleared
// between steps; otherwise a line left by an earlier step could satisfy a later check. Parse
// throws on malformed text, so broken text goes to CatalogueReader::ParseObject instead.
nlohmann::ordered_json Parse(const char* text) { return nlohmann::ordered_json::parse(text); }

}  // namespace

using Catalogue = DataTest;

TEST_F(Catalogue, FailedLookupsLogTheirLineAndYieldNothing) {
  // Syringes is present but empty while Bombs is absent, which separates the two failures: a known
  // category without the type, and a category that does not exist.
  SpawnItemData items = SpawnItemData::FromJson(Parse(R"({"Animals": {"Pig": {}}, "Syringes": {}})"), "t.json");
  ::NextbotData nextbots;
  ::BombData bombs;
  ::BackroomCharacterData backroom;
  struct Case {
    const char* what;
    // Returning const void* lets lookups with different row types share one table, since the cases
    // need just a null check.
    std::function<const void*()> lookup;
    std::string line;
  };
  const Case cases[] = {
      {"category lacks type", [&] { return items.GetSpawnItemStat(SpawnItemCategory::Syringes, SpawnItemType::Pig); },
       "Category not contain type Pig"},
      {"absent category", [&] { return items.GetSpawnItemStat(SpawnItemCategory::Bombs, SpawnItemType::Barrel); },
       "Category Bombs not exist!"},
      {"absent map", [&] { return items.GetSpawnItemMap(SpawnItemCategory::Bombs); }, "Category Bombs not exist!"},
      {"type in no category", [&] { return items.GetSpawnItemStat(SpawnItemType::Giraffe); },
       "Spawn item type: Giraffe not found!"},
      {"nextbot", [&] { return nextbots.GetNextbotStat(NextbotType::NextbotGrin01); },
       "Nextbot type NextbotGrin01 not found!"},
      {"bomb", [&] { return bombs.GetBombStat(SpawnItemType::Pig); }, "Bomb type Pig not found!"},
      {"backroom", [&] { return backroom.GetBackroomCharacterStat(SpawnItemType::Pig); },
       "Backroom character not contains type Pig"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case leaves its own line behind, so the log is cleared for the count of one below
    // to cover this lookup alone.
    eng::Log::ClearRecent();
    EXPECT_EQ(c.lookup(), nullptr);
    EXPECT_TRUE(Logged(c.line));
    EXPECT_EQ(eng::Log::Recent().size(), 1u);
  }
  // Found rows log nothing; a weapon without a row is quietly nothing.
  eng::Log::ClearRecent();
  EXPECT_NE(items.GetSpawnItemStat(SpawnItemCategory::Animals, SpawnItemType::Pig), nullptr);
  EXPECT_NE(items.GetSpawnItemStat(SpawnItemType::Pig), nullptr);
  EXPECT_EQ(::WeaponData{}.GetWeaponStat(WeaponType::AR01), nullptr);
  EXPECT_FALSE(::WeaponData{}.IsMainGun(WeaponType::AR01));
  EXPECT_TRUE(eng::Log::Recent().empty());
}

TEST_F(Catalogue, LookupByTypeAloneTakesTheFirstCategoryInOrder) {
  SpawnItemData items = SpawnItemData::FromJson(
      Parse(R"({"Zombies": {"Pig": {"name": "first"}}, "Animals": {"Pig": {"name": "second"}}})"), "t.json");
  // Pig sits in two categories. Zombies comes before Animals both in the text and by value (7 and
  // 8), so the lookup by type stops at "first"; naming the category still reaches the second row.
  ASSERT_NE(items.GetSpawnItemStat(SpawnItemType::Pig), nullptr);
  EXPECT_EQ(items.GetSpawnItemStat(SpawnItemType::Pig)->Name, "first");
  EXPECT_EQ(items.GetSpawnItemStat(SpawnItemCategory::Animals, SpawnItemType::Pig)->Name, "second");
}

TEST_F(Catalogue, AuthoredCatalogueHoldsEveryKindOnceInItsCategory) {
  const SpawnItemData& data = Data().SpawnItemData();
  EXPECT_FALSE(LoggedError());
  // All ten categories, in tab order.
  std::vector<SpawnItemCategory> categories = data.spawnItems.Keys();
  ASSERT_EQ(categories.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(categories[i], SpawnItemCategory(i));

  std::map<SpawnItemType, SpawnItemCategory> home;
  for (const auto& [category, map] : data.spawnItems)
    for (const auto& [type, stat] : map) {
      // emplace refuses a key that is already there, so a false second means the kind was met in
      // an earlier category.
      EXPECT_TRUE(home.emplace(type, category).second) << eng::EnumLabel(type) << " is in two categories";
      // Spawnable and Nextbot entries must have a template name and the other kinds must not: a
      // ToolGun row with a template fails, and so does a Spawnable row without one.
      bool weaponOnly = stat.Specialize != SpawnItemSpecialize::Spawnable &&
                        stat.Specialize != SpawnItemSpecialize::Nextbot;
      EXPECT_EQ(stat.TemplateName.empty(), weaponOnly) << eng::EnumLabel(type);
      EXPECT_FALSE(stat.Sprite.empty()) << eng::EnumLabel(type);
    }
  // EnumTables requires values 0 to 204 to be defined, which makes 205 kinds. The size is taken
  // before the lookups below because operator[] on the map inserts a missing key.
  EXPECT_EQ(home.size(), 205u);

  // Every nextbot is in the nextbot tab as a nextbot entry; entry 1 (the first spawn item) too.
  for (const auto& e : eng::EnumEntries<NextbotType>()) {
    EXPECT_EQ(home[ToSpawnItemType(e.value)], SpawnItemCategory::Nextbots) << e.label;
    EXPECT_EQ(data.GetSpawnItemStat(ToSpawnItemType(e.value))->Specialize, SpawnItemSpecialize::Nextbot) << e.label;
  }
  // Neither entry 1 nor ImageUpload is a NextbotType, so the loop above does not reach them and
  // they are checked by hand.
  EXPECT_EQ(home[SpawnItemType(1)], SpawnItemCategory::Nextbots);
  EXPECT_NE(data.GetSpawnItemStat(SpawnItemType(1))->TemplateName, "");
  EXPECT_EQ(home[SpawnItemType::ImageUpload], SpawnItemCategory::Nextbots);

  // The auto-spawner never picks a category's last key, nor 29 and 31: enough remain.
  auto pickable = [&](SpawnItemCategory c) {
    std::vector<SpawnItemType> keys = data.GetSpawnItemMap(c)->Keys();
    keys.pop_back();
    std::erase_if(keys, [](SpawnItemType t) { return int(t) == 29 || int(t) == 31; });
    return keys.size();
  };
  // The 43 nextbot types, entry 1 and ImageUpload make at least 45 keys; losing the last one, 29
  // and 31 leaves at least 42.
  EXPECT_GE(pickable(SpawnItemCategory::Nextbots), 42u);
  EXPECT_GE(pickable(SpawnItemCategory::Enemies), 10u);

  // The syringe tab: the ten syringes in order, named by their SyringeType labels.
  const SpawnItemMap* syringes = data.GetSpawnItemMap(SpawnItemCategory::Syringes);
  ASSERT_EQ(syringes->Size(), 10u);
  int i = 0;
  for (const auto& [type, stat] : *syringes) {
    // Syringe kinds start at 12 and run parallel to SyringeType: at i = 6 the type is 18, and its
    // name must parse to SyringeType 6. Reordering the rows or either enum breaks this pairing.
    EXPECT_EQ(int(type), 12 + i);
    EXPECT_EQ(stat.Specialize, SpawnItemSpecialize::ToolGun);
    EXPECT_EQ(Utilities::StringToTEnum<SyringeType>(stat.Name), SyringeType(i));
    ++i;
  }
}

TEST_F(Catalogue, AuthoredSmallerTablesCoverTheirKinds) {
  DataManager& dm = Data();
  EXPECT_FALSE(LoggedError());
  for (const auto& e : eng::EnumEntries<NextbotType>()) {
    const NextbotStat* stat = dm.NextbotData().GetNextbotStat(e.value);
    ASSERT_NE(stat, nullptr) << e.label;
    EXPECT_FALSE(stat->image.empty()) << e.label;
  }
  for (const auto& [type, entry] : *dm.SpawnItemData().GetSpawnItemMap(SpawnItemCategory::Bombs)) {
    const BombStat* stat = dm.BombData().GetBombStat(type);
    ASSERT_NE(stat, nullptr) << eng::EnumLabel(type);
    EXPECT_GT(stat->explosionRadius, 0.f);
    EXPECT_GT(stat->hp, 0);
    EXPECT_GT(stat->damage, 0);
    EXPECT_GT(stat->explosionPower, 0.f);
  }
  for (const auto& e : eng::EnumEntries<WeaponType>()) {
    // Checked apart from IsMainGun, which is also false for a weapon with no row; a tool missing
    // from the table would otherwise pass.
    ASSERT_NE(dm.WeaponData().GetWeaponStat(e.value), nullptr) << e.label;
    // Values 0 to 17 run from AR01 to Sniper03. Stinger (19) and Crowbar (24) are main guns as
    // well, while SpawnGun (18) or ToolGun (20) must not be.
    bool firearm = int(e.value) <= 17;
    if (firearm || e.value == WeaponType::Stinger || e.value == WeaponType::Crowbar)
      EXPECT_TRUE(dm.WeaponData().IsMainGun(e.value)) << e.label;
    else
      EXPECT_FALSE(dm.WeaponData().IsMainGun(e.value)) << e.label;
  }
  // An empty table would let the loop pass without checking anything.
  ASSERT_FALSE(dm.BackroomCharData().characters.Empty());
  for (const auto& [type, stat] : dm.BackroomCharData().characters) {
    EXPECT_TRUE(ToNextbotType(type).has_value()) << eng::EnumLabel(type);
    EXPECT_GT(stat.hp, 0);
    EXPECT_GT(stat.atk, 0);
  }
}

TEST_F(Catalogue, UnknownLabelsAndBadRowsAreSkippedAndTheRestLoads) {
  // Each bad row fails in its own way: Pets and Unicorn are unknown labels, Giraffe has text for a
  // colour, Kangaroo names an unknown specialize, Virus is a ToolGun row whose name is no syringe
  // label, and Bombs is a number instead of an object. Pig and Death are the good rows.
  SpawnItemData items = SpawnItemData::FromJson(Parse(R"({
      "Pets": {"Pig": {}},
      "Animals": {"Unicorn": {}, "Pig": {"name": "Pig", "color": [1, 0.5, 0]}, "Giraffe": {"color": "red"},
                  "Kangaroo": {"specialize": "Teleport"}},
      "Syringes": {"Virus": {"specialize": "ToolGun", "name": "Flu"}, "Death": {"specialize": "ToolGun", "name": "Death"}},
      "Bombs": 7})"),
                                                "items.json");
  EXPECT_TRUE(Logged("items.json: unknown SpawnItemCategory label \"Pets\", row skipped"));
  EXPECT_TRUE(Logged("items.json: unknown SpawnItemType label \"Unicorn\", row skipped"));
  EXPECT_TRUE(Logged("items.json: unknown SpawnItemSpecialize label \"Teleport\", row skipped"));
  EXPECT_TRUE(eng::Log::Contains("items.json: row Giraffe skipped"));
  EXPECT_TRUE(eng::Log::Contains("items.json: row Virus skipped"));
  EXPECT_TRUE(eng::Log::Contains("items.json: row Bombs skipped"));
  EXPECT_EQ(items.GetSpawnItemMap(SpawnItemCategory::Animals)->Keys(), std::vector<SpawnItemType>{SpawnItemType::Pig});
  EXPECT_EQ(items.GetSpawnItemStat(SpawnItemType::Pig)->Color, eng::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(items.GetSpawnItemMap(SpawnItemCategory::Syringes)->Keys(),
            std::vector<SpawnItemType>{SpawnItemType::Death});

  eng::Log::ClearRecent();
  // Mortar lacks explosionPower, Barrel's hp of 1e30 is beyond an int and TsarBomb's radius of
  // 1e300 is beyond a float. GBU12 comes last to show that loading goes on after four skipped
  // rows.
  BombData bombs = BombData::FromJson(
      Parse(R"({"Mortar": {"explosionRadius": 5, "hp": 1, "damage": 9}, "Dud": {},
                "Barrel": {"explosionRadius": 5, "hp": 1e30, "damage": 9, "explosionPower": 3},
                "TsarBomb": {"explosionRadius": 1e300, "hp": 1, "damage": 9, "explosionPower": 3},
                "GBU12": {"explosionRadius": 5, "hp": 1, "damage": 9, "explosionPower": 3}})"),
      "bombs.json");
  EXPECT_TRUE(eng::Log::Contains("bombs.json: row Mortar skipped"));
  // Figures an int or float cannot hold are bad rows, not values converted out of range.
  EXPECT_TRUE(eng::Log::Contains("bombs.json: row Barrel skipped"));
  EXPECT_TRUE(eng::Log::Contains("bombs.json: row TsarBomb skipped"));
  EXPECT_TRUE(Logged("bombs.json: unknown SpawnItemType label \"Dud\", row skipped"));
  EXPECT_EQ(bombs.bombs.Keys(), std::vector<SpawnItemType>{SpawnItemType::GBU12});

  eng::Log::ClearRecent();
  // Pig is a good SpawnItemType label but no NextbotType, so this table refuses it just like a
  // made-up name.
  NextbotData faces = NextbotData::FromJson(Parse(R"({"NextbotNobody": {"image": "x"}, "Pig": {"image": "x"},
                                                      "NextbotGrin01": {"image": "grin"}})"),
                                            "faces.json");
  EXPECT_TRUE(Logged("faces.json: unknown NextbotType label \"NextbotNobody\", row skipped"));
  EXPECT_TRUE(Logged("faces.json: unknown NextbotType label \"Pig\", row skipped"));
  ASSERT_NE(faces.GetNextbotStat(NextbotType::NextbotGrin01), nullptr);
  EXPECT_EQ(faces.GetNextbotStat(NextbotType::NextbotGrin01)->image, "grin");

  eng::Log::ClearRecent();
  WeaponData guns = WeaponData::FromJson(Parse(R"({"Laser": {"isMainGun": true}, "AR01": {"isMainGun": true}})"),
                                         "guns.json");
  EXPECT_TRUE(Logged("guns.json: unknown WeaponType label \"Laser\", row skipped"));
  EXPECT_TRUE(guns.IsMainGun(WeaponType::AR01));
}

TEST_F(Catalogue, MissingOrDamagedTableFilesGiveEmptyTables) {
  EXPECT_TRUE(SpawnItemData::Load("Catalogue/NoSuchTable.json").spawnItems.Empty());
  EXPECT_TRUE(eng::Log::Contains("Catalogue/NoSuchTable.json"));
  eng::Log::ClearRecent();
  EXPECT_FALSE(CatalogueReader::ParseObject("{\"Pig\": ", "broken.json").has_value());
  EXPECT_TRUE(Logged("broken.json: not a JSON object, table left empty"));
  // Well-formed JSON is not enough: the top level must be an object.
  EXPECT_FALSE(CatalogueReader::ParseObject("[1, 2]", "list.json").has_value());

  // With no resources at all the manager still comes up, with empty tables.
  eng::Resources::SetRoot(UserDir());
  DataManager& dm = Data();
  EXPECT_TRUE(dm.SpawnItemData().spawnItems.Empty());
  EXPECT_TRUE(dm.NextbotData().nextbots.Empty());
  EXPECT_EQ(dm.SpawnItemData().GetSpawnItemStat(SpawnItemType(1)), nullptr);
}
