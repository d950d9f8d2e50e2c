/*
 * Loads, resets and leaves small test maps, and compares what happened with an expected list of
 * text lines. Map hooks, the player body, placed objects and event callbacks write to one journal
 * through Note, so a single comparison checks the order across all of them. The fixture creates
 * the dispatcher before the event tap, which registers itself in Awake, and fills the loader with
 * templates that are either hidden or destroyed on closing. Tests call Take to discard the notes
 * of their preparation before the step they examine, and Frame where a delayed destruction has to
 * take effect.
 */
#include <gtest/gtest.h>

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/types/BasePlayer.h"
#include "core/types/ITargetable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

struct Journal {
  std::vector<std::string> lines;
};
// Points to the journal of the running test between SetUp and TearDown. It is null otherwise, so
// notes made while the scene is being destroyed are dropped.
Journal* g_journal = nullptr;
void Note(const std::string& s) {
  if (g_journal) g_journal->lines.push_back(s);
}

// Replaces the player's initialisation with a note, "init:ads" for a revive and "init:plain"
// otherwise, so the tests can see when the loader initialises the player and in which way.
class FakeBody : public BasePlayer {
 public:
  void OnInit(bool revive) override { Note(std::string("init:") + (revive ? "ads" : "plain")); }
};

// Sits on the map root and notes the map's name with the serial it receives, such as
// "PropHunt.OnLoad:1". This shows that the serial passes unchanged from LoadLevel to the hooks.
class HookRecorder : public eng::Component, public IMapLoadHook {
 public:
  void OnMapLoad(float, int serial) override { Note(gameObject()->Name() + ".OnLoad:" + std::to_string(serial)); }
};

// A minimal object that the loader can register and report as a target. Its setters do nothing and
// OnRemover only writes a note, so the object does not destroy itself.
class Placed : public eng::Component, public ISpawnable, public ITargetable {
 public:
  SpawnItemCategory Category() const override { return SpawnItemCategory::Enemies; }
  void SetCategory(SpawnItemCategory) override {}
  SpawnItemType Type() const override { return SpawnItemType(1); }
  void SetType(SpawnItemType) override {}
  eng::Transform& Tf() const override { return transform(); }
  const UploadedImageData* UploadImageData() const override { return nullptr; }
  void OnRemover() override { Note("remover:" + Name()); }
  CharacterParty Party() const override { return CharacterParty::Enemy; }
  void SetParty(CharacterParty) override {}
  int Hp() const override { return 1; }
  bool IsDead() const override { return false; }
  void TakeDamage(int) override {}
};

class EventTap : public eng::Component {
 public:
  // The hub pointer is used without a check, so a dispatcher must exist in the active scene before
  // this component is added.
  void Awake() override {
    auto* hub = EventDispatcher::Ins();
    hub->ListenRaw(EventID::OnResetLevel, this, 1, [](const std::any&) { Note("OnResetLevel"); });
    hub->ListenRaw(EventID::OnLoadLevel, this, 2, [](const std::any&) { Note("OnLoadLevel"); });
    hub->ListenRaw(EventID::OnCharacterDead, this, 3, [](const std::any& p) {
      // The pointer form of any_cast returns null for another payload type instead of throwing,
      // and the payload may itself be a null target; both are noted as "none". The name is read
      // during the event, so the target must still exist when the event is posted.
      auto* t = std::any_cast<ITargetable*>(&p);
      Note(std::string("dead:") + (t && *t ? (*t)->Tf().gameObject()->Name() : "none"));
    });
  }
};

// A map template: a root with Map, a hook, and spawn points at x = 10 * (i + 1).
const eng::Template* MapTemplate(const std::string& name, bool destroyOnClose, int spawns) {
  // The builder is kept and run later, when a map is instantiated, so it captures its settings by
  // value; references to the parameters would dangle by then.
  return eng::Templates::Add(
      "TestMap_" + name,
      [name, destroyOnClose, spawns](eng::GameObject& root, const eng::Template&) {
        root.SetName(name);
        Map* map = root.AddComponent<Map>();
        map->IsDestroyOnClose = destroyOnClose;
        root.AddComponent<HookRecorder>();
        for (int i = 0; i < spawns; ++i) {
          // Spawn points are children of the map root, so they are hidden and destroyed together
          // with the map.
          eng::GameObject* sp = root.GetScene()->CreateGameObject("spawn" + std::to_string(i), &root.transform());
          sp->transform().SetLocalPosition({10.f * (i + 1), 0, 0});
          map->playerSpawnPos.push_back(sp);
        }
      },
      {{"spawnPointCount", spawns}});
}

class Levels : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::Log::ClearRecent();
    g_journal = &journal;
    eng::SceneManager::SetActiveScene(&scene);
    GameManager::ResetStatics();
    // The order matters from here: the tap looks up the dispatcher in its Awake, and the loader
    // needs the game manager's player to place a body.
    EventDispatcher::Create(scene);
    scene.CreateGameObject("taps")->AddComponent<EventTap>();
    gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    body = scene.CreateGameObject("body");
    body->AddComponent<FakeBody>();
    gm->playerSandbox = body;
    gm->player = body;
    loader = scene.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
    // BigCity and FlatGrass are hidden on closing and reused; Desert and PropHunt are destroyed.
    // Only PropHunt has a second spawn point, so serial 1 is valid there and out of range for the
    // other three.
    loader->maps[MapType::BigCity] = MapTemplate("BigCity", false, 1);
    loader->maps[MapType::FlatGrass] = MapTemplate("FlatGrass", false, 1);
    loader->maps[MapType::Desert] = MapTemplate("Desert", true, 1);
    loader->maps[MapType::PropHunt] = MapTemplate("PropHunt", true, 2);
  }
  void TearDown() override {
    g_journal = nullptr;
    eng::SceneManager::SetActiveScene(nullptr);
  }
  // Advances the scene by one frame of 1/60 second, at the end of which objects marked for
  // destruction are really removed.
  void Frame() { scene.Tick(1 / 60.f); }
  Placed* Place(const std::string& name) {
    auto* p = scene.CreateGameObject(name)->AddComponent<Placed>();
    loader->AddSpawnedObject(p);
    return p;
  }
  // Returns the notes and empties the journal, so a later check sees just what happened since the
  // previous call.
  std::vector<std::string> Take() {
    auto out = journal.lines;
    journal.lines.clear();
    return out;
  }

  Journal journal;
  eng::Scene scene{"GameScene"};
  GameManager* gm = nullptr;
  eng::GameObject* body = nullptr;
  LevelLoader* loader = nullptr;
};

TEST_F(Levels, HiddenMapIsReusedAndDestroyOnCloseMapIsRebuilt) {
  ASSERT_TRUE(loader->LoadLevel(MapType::BigCity, 0));
  eng::Handle<eng::GameObject> city = loader->loadedMap[MapType::BigCity];
  ASSERT_TRUE(loader->LoadLevel(MapType::FlatGrass, 0));
  EXPECT_FALSE(city->ActiveSelf());
  ASSERT_TRUE(loader->LoadLevel(MapType::BigCity, 0));
  EXPECT_EQ(loader->loadedMap[MapType::BigCity], city);  // the same instance again
  EXPECT_TRUE(city->ActiveSelf());

  ASSERT_TRUE(loader->LoadLevel(MapType::Desert, 0));
  eng::Handle<eng::GameObject> desert = loader->loadedMap[MapType::Desert];
  ASSERT_TRUE(loader->LoadLevel(MapType::FlatGrass, 0));
  EXPECT_FALSE(desert->ActiveSelf());  // hidden at once, destroyed at the frame's end
  // The loader forgets the map at once, although the object lives until the end of the frame. A
  // load in between therefore cannot pick up an instance that is about to vanish.
  EXPECT_FALSE(loader->loadedMap.contains(MapType::Desert));
  Frame();
  // A handle turns false once its object is destroyed, so it can be tested here where a raw
  // pointer would dangle.
  EXPECT_FALSE(desert);
  ASSERT_TRUE(loader->LoadLevel(MapType::Desert, 0));
  EXPECT_NE(loader->loadedMap[MapType::Desert], desert);
}

TEST_F(Levels, LoadOrderAndPlayerPlacement) {
  Place("enemy");
  Take();
  ASSERT_TRUE(loader->LoadLevel(MapType::BigCity, 0));
  // Old objects are cleared before the new map is announced, and one registered enemy gives two
  // death events. OnLoadLevel follows, then the map's hook with its serial, and the player is
  // initialised last, when the map is ready.
  EXPECT_EQ(Take(), (std::vector<std::string>{"dead:enemy", "dead:enemy", "OnLoadLevel", "BigCity.OnLoad:0", "init:plain"}));
  EXPECT_NEAR(body->transform().Position().x, 10, 1e-4);
  EXPECT_EQ(loader->CurrentLevelType(), MapType::BigCity);
}

TEST_F(Levels, PropHuntSerialOnePlacesThePlayerAtTheSecondPoint) {
  ASSERT_TRUE(loader->LoadLevel(MapType::PropHunt, 1));
  // Serial 1 is an index from zero into the spawn points, so it selects the second one at x = 20.
  EXPECT_NEAR(body->transform().Position().x, 20, 1e-4);
  auto lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "PropHunt.OnLoad:1"), lines.end());
}

TEST_F(Levels, ABadSerialChangesNothing) {
  ASSERT_TRUE(loader->LoadLevel(MapType::BigCity, 0));
  Place("keep");
  Take();
  // FlatGrass has one spawn point, so serial 3 is out of range. The refusal comes before any
  // clearing: no event is noted, BigCity stays current and "keep" stays registered.
  EXPECT_FALSE(loader->LoadLevel(MapType::FlatGrass, 3));
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(loader->CurrentLevelType(), MapType::BigCity);
  EXPECT_EQ(loader->RegistrySize(), 1u);
  EXPECT_FALSE(loader->ResetLevel(5));
  EXPECT_FALSE(loader->LoadLevel(MapType::Winter, 0));  // no template
  EXPECT_TRUE(eng::Log::Contains("Map Winter has no template"));
}

TEST_F(Levels, ResetRebuildsADestroyOnCloseMapAndReplacesThePlayer) {
  ASSERT_TRUE(loader->LoadLevel(MapType::Desert, 0));
  eng::Handle<eng::GameObject> first = loader->loadedMap[MapType::Desert];
  Place("crate");
  // Moves the body away from the spawn point, so finding it at x = 10 afterwards proves that the
  // reset placed it again.
  body->transform().SetPosition({-50, 0, 0});
  Take();
  ASSERT_TRUE(loader->ResetLevel(0));
  // A reset announces OnResetLevel before the objects are cleared and posts no OnLoadLevel, unlike
  // a load. The hook and the player's initialisation still follow in the same order.
  EXPECT_EQ(Take(), (std::vector<std::string>{"OnResetLevel", "dead:crate", "dead:crate", "Desert.OnLoad:0", "init:plain"}));
  EXPECT_NE(loader->loadedMap[MapType::Desert], first);
  // No frame has run since the reset, so the old map is hidden but still exists and the handle may
  // be dereferenced.
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_NEAR(body->transform().Position().x, 10, 1e-4);
}

TEST_F(Levels, RegistryDuplicatesDestroyedEntriesAndRemover) {
  Placed* a = Place("a");
  loader->AddSpawnedObject(a);  // twice
  Placed* b = Place("b");
  // The registry keeps duplicates: a counts twice and b once, which makes 3. Removing a then takes
  // away a single entry and leaves 2.
  EXPECT_EQ(loader->RegistrySize(), 3u);
  loader->RemoveSpawnedObject(a, false);
  EXPECT_EQ(loader->RegistrySize(), 2u);  // one occurrence
  loader->RemoveSpawnedObject(b, true);
  EXPECT_EQ(Take().back(), "remover:b");
  // Leaves an entry whose object no longer exists. Clearing must skip it without posting a death
  // event for it.
  scene.DestroyImmediate(a->gameObject());
  Take();
  loader->ClearAllSpawnedObject();
  EXPECT_TRUE(Take().empty());  // the destroyed entry is skipped
  EXPECT_EQ(loader->RegistrySize(), 0u);
  // Removal by the registry destroys at the end of the frame.
  Placed* c = Place("c");
  eng::Handle<eng::GameObject> hc = c->gameObject();
  loader->ClearAllSpawnedObject();
  EXPECT_TRUE(hc);
  Frame();
  EXPECT_FALSE(hc);
}

TEST_F(Levels, BackToMenuFromAReusedMapResetsAndFromADestroyOnCloseMapDestroys) {
  ASSERT_TRUE(loader->LoadLevel(MapType::BigCity, 0));
  body->transform().SetPosition({99, 0, 0});
  Take();
  loader->OnBackToMainMenu();
  auto lines = Take();
  // Leaving a reusable map resets it for the next visit, which is seen as two OnResetLevel notes
  // and the player back at the spawn point.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "OnResetLevel"), 2);
  EXPECT_NEAR(body->transform().Position().x, 10, 1e-4);

  ASSERT_TRUE(loader->LoadLevel(MapType::Desert, 0));
  eng::Handle<eng::GameObject> desert = loader->loadedMap[MapType::Desert];
  Take();
  loader->OnBackToMainMenu();
  // A map that is destroyed on closing is not rebuilt on the way to the menu: there is one reset
  // event, and no hook or player initialisation follows.
  EXPECT_EQ(Take(), (std::vector<std::string>{"OnResetLevel"}));
  EXPECT_FALSE(loader->loadedMap.contains(MapType::Desert));
  Frame();
  EXPECT_FALSE(desert);
}

TEST_F(Levels, LevelManagerForwardsToTheLoader) {
  // The manager is given only the scene, yet its calls must take effect on the loader that the
  // fixture made.
  LevelManager* lm = LevelManager::Create(scene);
  ASSERT_NE(lm, nullptr);
  EXPECT_TRUE(lm->OnLoadLevel(MapType::FlatGrass, 0));
  EXPECT_EQ(lm->CurrentLevelType(), MapType::FlatGrass);
  Place("x");
  lm->ClearAll();
  EXPECT_EQ(loader->RegistrySize(), 0u);
}

}  // namespace
