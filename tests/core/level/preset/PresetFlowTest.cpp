// Presets through the real screens: built, saved from the HUD, loaded from the main menu after
// a restart; the preset screen's save, overwrite, discard and delete paths; bad records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "characters/BattleManager.h"
#include "core/camera/SkyboxManager.h"
#include "core/game/GameManager.h"
#include "core/level/LevelLoader.h"
#include "core/level/preset/PresetStore.h"
#include "core/types/ISpawnable.h"
#include "core/ui/preset/UISavePreset.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/GameFixture.h"

namespace {

// Places three kinds on a map from the spawn menu with the spawn gun, turning between shots.
const char* kBuildOnDesert = R"(
tap btnStart
frames 10
tap Desert
wait-until-state Editor 40
tap btnEditor
frames 5
tap Enemies
frames 2
tap EnemySoldier01
frames 2
tap btnClose
frames 2
look 0 40
frames 2
hold btnFire 0.1
frames 3
tap btnEditor
frames 5
tap Allies
frames 2
tap AllySoldier01
frames 2
tap btnClose
frames 2
look 30 0
frames 2
hold btnFire 0.1
frames 3
tap btnEditor
frames 5
tap Buildings
frames 2
tap BaseWall
frames 2
tap btnClose
frames 2
look -60 0
frames 2
hold btnFire 0.1
frames 3
tap btnEditor
frames 5
tap Vehicles
frames 2
tap CarTruck
frames 2
tap btnClose
frames 2
look -90 0
frames 2
hold btnFire 0.1
frames 60
)";

const char* kSaveAsMyBase = R"(
tap btnSavePreset
frames 3
tap btnSave
frames 2
tap inputField
type "My base"
tap btnSaveWithName
frames 3
)";

class PresetFlow : public GameFixture {
 protected:
  LevelLoader* Loader() { return Scene()->FindObjectOfType<LevelLoader>(); }
  UISavePreset* Screen() { return UIManager::Ins()->Find<UISavePreset>(); }
  void Run(const std::string& script) {
    std::string out;
    ASSERT_EQ(RunScript(script, &out), 0) << out;
  }
  struct Placed {
    SpawnItemType type;
    eng::Vec3 position;
  };
  std::vector<Placed> Registry() {
    std::vector<Placed> v;
    for (ISpawnable* s : Loader()->SpawnedObjects()) v.push_back({s->Type(), s->Tf().Position()});
    return v;
  }
};

TEST_F(PresetFlow, ABuiltSceneComesBackAfterARestartFromTheMainMenu) {
  BootToMainMenu();
  Run(kBuildOnDesert);
  std::vector<Placed> built = Registry();
  ASSERT_EQ(built.size(), 4u);
  // A syringe-grown object comes back at its template's scale.
  ISpawnable* grown = Loader()->SpawnedObjects()[0];
  const eng::Vec3 templateScale = grown->Tf().LocalScale();
  grown->Tf().SetLocalScale(templateScale * 1.5f);
  Run(kSaveAsMyBase);
  ASSERT_EQ(PresetStore::Names(), (std::vector<std::string>{"My base"}));

  Boot();  // a restart, same user folder
  Seconds(6.5f);
  ASSERT_TRUE(GameManager::IsState(GameState::MainMenu));
  Run("tap btnSavePreset\nframes 3\nexpect screens contains UISavePreset");
  UISavePreset* screen = Screen();
  ASSERT_TRUE(screen);
  // From the menu the screen offers no save; the card shows its thumbnail.
  EXPECT_FALSE(screen->btnSave.Get()->gameObject()->ActiveSelf());
  ASSERT_EQ(screen->presets.size(), 1u);
  PresetItem* card = screen->presets[0].Get();
  EXPECT_EQ(card->Key(), "My base");
  EXPECT_TRUE(card->Selected());
  if (eng::Log::Contains("preset thumbnail not captured") == false) {
    ASSERT_TRUE(card->ingameScreenshot.Get()->sprite);
    EXPECT_EQ(card->ingameScreenshot.Get()->sprite->image->Height(), PresetStore::kCardHeight);
  }
  Run("tap btnLoad\nwait 5.5\ntap btnAdClaim\nwait-until-state Editor 40");
  EXPECT_EQ(Loader()->CurrentLevelType(), MapType::Desert);
  EXPECT_EQ(SkyboxManager::Ins()->Current(), SkyboxManager::SkyFor(MapType::Desert));
  std::vector<Placed> loaded = Registry();
  ASSERT_EQ(loaded.size(), built.size());
  for (size_t i = 0; i < built.size(); ++i) {
    EXPECT_EQ(loaded[i].type, built[i].type);
    // The parked car settles on its wheels again after it is placed.
    EXPECT_LT(glm::length(loaded[i].position - built[i].position), 0.3f) << i;
  }
  EXPECT_EQ(Loader()->SpawnedObjects()[0]->Tf().LocalScale(), templateScale);
  BattleManager* battle = BattleManager::Ins();
  EXPECT_EQ(battle->enemies.size(), 1u);
  EXPECT_EQ(battle->allies.size(), 2u);  // the placed ally and the player's body
}

TEST_F(PresetFlow, NamingOverwriteDiscardAndDeleteOnTheScreen) {
  BootToMainMenu();
  Run(kBuildOnDesert);
  Run(R"(
tap btnSavePreset
frames 3
tap btnSave
frames 2
tap btnSaveWithName
frames 2
expect presets == ""
)");
  EXPECT_TRUE(Screen()->warningText.Get()->ActiveSelf());
  Run(R"(
tap inputField
type "First"
tap btnSaveWithName
frames 3
expect presets == "First"
)");
  const auto firstRecord = eng::SaveStore::Load(PresetStore::RecordKey("First"));
  ASSERT_TRUE(firstRecord);
  // Same name again: asked first; keeping the old one changes nothing.
  Run(R"(
tap btnSave
frames 2
tap inputField
type "First"
tap btnSaveWithName
frames 2
)");
  EXPECT_TRUE(Screen()->popupOverwrite.Get()->ActiveSelf());
  Run("tap btnDiscard\nframes 2");
  EXPECT_FALSE(Screen()->popupOverwrite.Get()->ActiveSelf());
  EXPECT_EQ(eng::SaveStore::Load(PresetStore::RecordKey("First")), firstRecord);
  // Replacing it after a change keeps a single card.
  Loader()->SpawnedObjects()[0]->OnRemoveByController();
  Frames(2);
  Run("tap btnCancel\nframes 2\ntap btnClose\nframes 2\ntap btnClear\nframes 3");
  Run(R"(
tap btnSavePreset
frames 3
tap btnSave
frames 2
tap inputField
type "First"
tap btnSaveWithName
frames 2
tap btnOverwrite
frames 3
expect presets == "First"
)");
  EXPECT_NE(eng::SaveStore::Load(PresetStore::RecordKey("First")), firstRecord);
  EXPECT_EQ(Screen()->presets.size(), 1u);
  Run("tap btnSave\nframes 2\ntap inputField\ntype Second\ntap btnSaveWithName\nframes 3\nexpect presets == \"First,Second\"");
  // Delete the selected (first) card: both keys go and the next card is selected.
  Run("tap btnDelete\nframes 3\nexpect presets == Second");
  EXPECT_FALSE(eng::SaveStore::KeyExists(PresetStore::RecordKey("First")));
  EXPECT_EQ(Screen()->currentKey, "Second");
  EXPECT_TRUE(Screen()->btnLoad.Get()->interactable);
  Run("tap btnDelete\nframes 3\nexpect presets == \"\"");
  EXPECT_EQ(Screen()->currentKey, "");
  EXPECT_FALSE(Screen()->btnLoad.Get()->interactable);
  EXPECT_FALSE(Screen()->btnDelete.Get()->interactable);
}

TEST_F(PresetFlow, ABadRecordIsRefusedBeforeTheAdAndChangesNothing) {
  BootToMainMenu();
  Run(kBuildOnDesert);
  Run(kSaveAsMyBase);
  Run("tap btnClose\nframes 2");
  using json = nlohmann::ordered_json;
  struct Case {
    json record;
    const char* message;
  } cases[] = {
      {json{{"mapType", "Atlantis"}, {"spawnedObjects", json::array()}}, "unknown map 'Atlantis'"},
      {json{{"mapType", "TheBackroom"}, {"spawnedObjects", json::array()}}, "is not a sandbox map"},
      {json("garbage"), "is not a preset"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(eng::SaveStore::Save(PresetStore::RecordKey("My base"), c.record));
    const size_t registry = Loader()->SpawnedObjects().size();
    Run("tap btnSavePreset\nframes 3\ntap btnLoad\nframes 3");
    EXPECT_EQ(Screen()->Message().rfind("This preset cannot be loaded: ", 0), 0u) << Screen()->Message();
    EXPECT_NE(Screen()->Message().find(c.message), std::string::npos) << Screen()->Message();
    EXPECT_FALSE(UIManager::Ins()->IsOpened("AdOverlay")) << "no advertisement for a bad record";
    Frames(30);
    EXPECT_EQ(Loader()->CurrentLevelType(), MapType::Desert);
    EXPECT_TRUE(GameManager::IsState(GameState::Editor));
    EXPECT_EQ(Loader()->SpawnedObjects().size(), registry);
    EXPECT_TRUE(PresetStore::Listed("My base"));  // stays on disk
    Run("tap btnClose\nframes 2");
  }
  // An unknown object label skips only that object; an edited thumbnail path is refused.
  json rec = {{"mapType", "FlatGrass"},
              {"spawnedObjects",
               {{{"objectID", "NoSuchThing"}, {"positionX", 0}, {"positionY", 0}, {"positionZ", 0}},
                {{"objectID", "EnemySoldier01"}, {"positionX", 2}, {"positionY", 0.2}, {"positionZ", 3}}}},
              {"previewTexturePath", "../../CaptTxt_My base.png"}};
  ASSERT_TRUE(eng::SaveStore::Save(PresetStore::RecordKey("My base"), rec));
  // Loaded during play: the loading screen runs its time over the HUD.
  Run("tap btnSavePreset\nframes 3\ntap btnLoad\nwait 5.5\ntap btnAdClaim\nwait 7\nexpect screens !contains UILoading\n"
      "tap btnBombNoticeNo\nframes 2");
  EXPECT_EQ(Loader()->CurrentLevelType(), MapType::FlatGrass);
  ASSERT_EQ(Loader()->SpawnedObjects().size(), 1u);
  EXPECT_EQ(Loader()->SpawnedObjects()[0]->Type(), SpawnItemType::EnemySoldier01);
  EXPECT_TRUE(eng::Log::Contains("skipped object 0: unknown kind 'NoSuchThing'"));
  Screen()->isFileChanged = true;  // the record was edited behind the screen's back
  Run("tap btnSavePreset\nframes 3");
  EXPECT_TRUE(eng::Log::Contains("is not a thumbnail name"));
  EXPECT_FALSE(Screen()->presets[0].Get()->ingameScreenshot.Get()->gameObject()->ActiveSelf());
}

}  // namespace
