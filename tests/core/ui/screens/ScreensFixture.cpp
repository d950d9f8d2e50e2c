/*
 * Brings the game to its main menu for screen tests and gives them scripted input and event
 * recording. SetUp makes advertisements grant their reward, and BootScreens then waits for the
 * game scene, adds the screens if needed and swaps in the fake maps before a test can choose one.
 * Record must follow BootScreens, which empties the recorded posts that Posts reads.
 */
#include "tests/core/ui/screens/ScreensFixture.h"

#include "core/level/Map.h"
#include "core/ui/screens/UIMainMenu.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

namespace {

// A fake map: a root with Map and spawn points at x = 10 * (i + 1).
const eng::Template* FakeMap(MapType type) {
  int spawns = type == MapType::PropHunt ? 2 : 1;
  std::string label = eng::EnumName(type);
  return eng::Templates::Add("ScreensTestMap_" + label, [label, spawns](eng::GameObject& root, const eng::Template&) {
    root.SetName(label);
    Map* map = root.AddComponent<Map>();
    for (int i = 0; i < spawns; ++i) {
      eng::GameObject* sp = root.GetScene()->CreateGameObject("spawn" + std::to_string(i), &root.transform());
      sp->transform().SetLocalPosition({10.f * (i + 1), 0, 0});
      map->playerSpawnPos.push_back(sp);
    }
  }, {{"spawnPointCount", spawns}});
}

}  // namespace

// Carries no data; it only serves as the owner that an event listener is registered under.
struct ScreensFixture::Recorder : eng::Component {};

void ScreensFixture::SetUp() {
  GameFixture::SetUp();
  AdsService::SetScriptedOutcome(AdsOutcome::Grant);
  RegisterScreenScriptCommands();
}

void ScreensFixture::TearDown() {
  // The outcome is set through a static call, so it would otherwise carry over into later tests.
  AdsService::SetScriptedOutcome(AdsOutcome::Overlay);
  GameFixture::TearDown();
}

void ScreensFixture::BootScreens() {
  posts_.clear();
  Boot();
  // Gives up after 600 frames, so a failed start ends in the assertion below instead of hanging.
  for (int i = 0; i < 60 * 10 && !(Scene() && Scene()->Name() == "GameScene"); ++i) Frames(1);
  ASSERT_TRUE(Scene() && Scene()->Name() == "GameScene");
  // The lead places the screens in the game scene; until then the fixture does it.
  if (!UIManager::Exists()) {
    SetupScreens(*Scene());
    PreloadStartupScreens();
  }
  LevelLoader* loader = LevelManager::Ins()->Loader();
  ASSERT_NE(loader, nullptr);
  for (const auto& e : eng::EnumEntries<MapType>()) loader->maps[e.value] = FakeMap(e.value);
  Frames(1);
  if (!Ui()->IsOpened<UIMainMenu>()) OpenStartupMenu();
  Frames(2);
}

bool ScreensFixture::Tap(const std::string& name) {
  std::string out;
  int st = RunScript("tap " + name, &out);
  EXPECT_EQ(st, 0) << out;
  return st == 0;
}

void ScreensFixture::Script(const std::string& text) {
  std::string out;
  EXPECT_EQ(RunScript(text, &out), 0) << out;
}

void ScreensFixture::Record(EventID id) {
  if (!recorder_) recorder_ = Scene()->CreateGameObject("EventRecorder");
  posts_.push_back({id, {}});
  // The listener keeps an index, not a reference, because a later Record can make posts_ grow and
  // move its lists.
  size_t slot = posts_.size() - 1;
  auto* owner = recorder_->AddComponent<Recorder>();
  EventDispatcher::Ins()->ListenRaw(id, owner, int(id), [this, slot](const std::any& p) {
    posts_[slot].second.push_back(p);
  });
}

std::vector<std::any>& ScreensFixture::Posts(EventID id) {
  for (auto& [e, list] : posts_)
    if (e == id) return list;
  static std::vector<std::any> none;
  // Emptied on each call, so nothing a caller put into this shared list reaches the next one.
  none.clear();
  return none;
}
