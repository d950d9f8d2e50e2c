/*
 * Loads the real maps through the loader and checks that they can be played: spawn points lie on
 * the navigation mesh with a collider below, and an agent walks across. The fixture registers the
 * map templates with a fresh loader, and the parameterised test runs once for each entry of the
 * map enum. Two further tests check that a broken map file, or a feature's own content check,
 * stops a load before anything is built. Layouts are cached and the resource folder is global, so
 * a test that changes the folder clears the cache before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"

#include "core/game/GameLayers.h"
#include "core/game/GameManager.h"
#include "core/level/LevelLoader.h"
#include "core/level/MapBuilder.h"
#include "core/level/layout/LayoutQueries.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

class MapBuild : public ::testing::TestWithParam<MapType> {
 protected:
  // GetParam is not used here, since it is valid only in parameterised tests; this lets the plain
  // test at the end share the fixture.
  void SetUp() override {
    eng::Time::Reset();
    GameLayers::Define();
    eng::SceneManager::SetActiveScene(&scene);
    GameManager::ResetStatics();
    gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    body = scene.CreateGameObject("body");
    gm->playerSandbox = body;
    gm->player = body;
    loader = scene.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
    MapBuilder::RegisterTemplates(*loader);
  }
  void TearDown() override {
    // Destroys the loader while its scene is still the active one, instead of leaving it to the
    // scene's own destruction after the active scene has been cleared.
    scene.DestroyImmediate(loader->gameObject());
    eng::SceneManager::SetActiveScene(nullptr);
  }
  eng::Scene scene{"GameScene"};
  GameManager* gm = nullptr;
  eng::GameObject* body = nullptr;
  LevelLoader* loader = nullptr;
};

// Every map loads with its colliders and navigation data; its spawn points stand on the
// navigation mesh and on solid ground, and an agent walks between two far points of it.
TEST_P(MapBuild, SpawnPointsAreOnTheMeshAndAnAgentCrossesTheMap) {
  MapType type = GetParam();
  const MapLayout* layout = MapBuilder::Layout(type);
  ASSERT_NE(layout, nullptr);
  // PropHunt is loaded with serial 1 so that its second spawn point is used; the same number is
  // the index into the layout's spawn points when the body's position is checked.
  int serial = type == MapType::PropHunt ? 1 : 0;
  ASSERT_TRUE(loader->LoadLevel(type, serial)) << eng::EnumName(type);
  ASSERT_FALSE(loader->currentNavigationInstance.IsNone());
  scene.Tick(1 / 60.f);

  auto& physics = scene.System<eng::PhysicsWorld>();
  for (const MapPlacement& sp : layout->spawnPoints) {
    auto hit = eng::NavMesh::SamplePosition(sp.position, 1.0f);
    ASSERT_TRUE(hit.has_value()) << eng::EnumName(type) << " spawn " << eng::ToString(sp.position);
    eng::RaycastHit ground;
    // The ray starts 1 above the spawn point and runs 3 down, so it finds ground as far as 2 below
    // the point. Starting above avoids beginning inside the floor.
    EXPECT_TRUE(physics.Raycast(sp.position + eng::Vec3(0, 1, 0), {0, -1, 0}, &ground, 3.f))
        << eng::EnumName(type) << ": no collider under spawn " << eng::ToString(sp.position);
  }
  EXPECT_NEAR(body->transform().Position().x, layout->spawnPoints[serial].position.x, 1e-3);

  auto pairs = FarWalkablePoints(*layout);
  ASSERT_FALSE(pairs.empty());
  auto [from, to] = pairs.front();
  auto path = eng::NavMesh::CalculatePath(from, to);
  ASSERT_EQ(path.status, eng::NavPathStatus::Complete) << eng::EnumName(type);

  eng::GameObject* walker = scene.CreateGameObject("walker");
  walker->transform().SetPosition(from);
  auto* agent = walker->AddComponent<eng::NavMeshAgent>();
  agent->SetSpeed(25);
  agent->SetAcceleration(200);
  ASSERT_TRUE(agent->SetDestination(to));
  // A time budget in seconds that assumes an average speed of 20 instead of the full 25, plus 10
  // spare. A path of 200 gives 200 / 20 + 10 = 20 seconds, while full speed would need 8.
  float limit = path.Length() / 20.f + 10.f;
  for (float t = 0; t < limit; t += 1 / 60.f) {
    scene.Tick(1 / 60.f);
    // The remaining distance means something only once the path is ready, so the pending state is
    // tested first; otherwise the walk could end before it starts.
    if (!agent->PathPending() && agent->RemainingDistance() <= 0.5f) break;
  }
  // Multiplying by (1, 0, 1) removes the height, so a difference between the agent's origin and
  // the mesh surface does not count. This check also catches a walk that ran out of time.
  EXPECT_LT(glm::distance(walker->transform().Position() * eng::Vec3(1, 0, 1), to * eng::Vec3(1, 0, 1)), 2.f)
      << eng::EnumName(type) << ": the walker stopped at " << eng::ToString(walker->transform().Position());
}

// Built from the enum itself, so a new map type is tested without a change here and fails until it
// has a layout.
std::vector<MapType> AllMaps() {
  std::vector<MapType> out;
  for (const auto& e : eng::EnumEntries<MapType>()) out.push_back(e.value);
  return out;
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MapBuild, ::testing::ValuesIn(AllMaps()),
                         [](const auto& info) { return eng::EnumName(info.param); });

TEST(MapFiles, ABrokenMapFileIsRefusedBeforeAnythingChanges) {
  eng::Scene scene("GameScene");
  eng::SceneManager::SetActiveScene(&scene);
  auto* loader = scene.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
  MapBuilder::RegisterTemplates(*loader);
  // A cached layout would hide the broken file, so the cache is emptied before the resource folder
  // is switched.
  MapBuilder::ClearCache();
  std::string root = eng::Resources::Root();
  std::string tmp = ::testing::TempDir() + "/pb-maps";
  std::filesystem::create_directories(tmp + "/Maps");
  { std::ofstream(tmp + "/Maps/Desert.json") << R"({"displayName": "Desert", "sky": 5})"; }
  eng::Resources::SetRoot(tmp);
  eng::Log::ClearRecent();
  EXPECT_FALSE(loader->LoadLevel(MapType::Desert, 0));
  EXPECT_TRUE(eng::Log::Contains("Maps/Desert.json"));
  EXPECT_TRUE(loader->loadedMap.empty());
  // The folder and the cache outlast this test, so both are restored for the tests that follow.
  // The checks above use EXPECT, which continues after a failure, so this cleanup is still
  // reached.
  eng::Resources::SetRoot(root);
  MapBuilder::ClearCache();
  scene.DestroyImmediate(loader->gameObject());
  eng::SceneManager::SetActiveScene(nullptr);
}

}  // namespace

namespace {

// A feature's behaviour of one map: it is built on every instance, and its content check can
// refuse the load before anything changes, with the message the check gives.
TEST_F(MapBuild, AFeaturesMapBehaviourIsBuiltAndItsCheckCanRefuseTheLoad) {
  // The registered behaviour stays in place after the test, so its state is static and remains
  // valid. The guard keeps a repeated run in the same process from registering it twice, which
  // would raise the count by more than one per build.
  static int built = 0;
  static bool refuse = false;
  static bool registered = false;
  if (!registered) {
    registered = true;
    MapBuilder::RegisterMapBehaviour(
        MapType::Winter,
        {[](eng::GameObject&, const MapLayout&) { ++built; },
         [](const MapLayout&) { return refuse ? std::string("Data/Feature.json: field: bad") : std::string(); }});
  }
  // Another load of Winter in the same process also raises the counter, so the checks compare with
  // this starting value and not with zero.
  const int before = built;
  refuse = true;
  eng::Log::ClearRecent();
  EXPECT_FALSE(loader->LoadLevel(MapType::Winter, 0));
  EXPECT_TRUE(eng::Log::Contains("Data/Feature.json: field: bad"));
  EXPECT_EQ(built, before) << "nothing was built";
  // An empty string from the check lets the load go on. The flag must also end as false, because
  // the check stays registered and would refuse later loads of Winter.
  refuse = false;
  EXPECT_TRUE(loader->LoadLevel(MapType::Winter, 0));
  EXPECT_EQ(built, before + 1);
}

}  // namespace
