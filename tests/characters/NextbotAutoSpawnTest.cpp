// The auto spawner's nextbots wear the face of the key it drew, in the real game's templates.
#include "characters/AutoSpawnEnemy.h"
#include "characters/nextbots/NextbotCharacter.h"
#include "core/level/MapArrival.h"
#include "core/level/MapType.h"
#include "engine/core/Scene.h"
#include "sandbox/models/NextbotFaces.h"
#include "tests/support/GameFixture.h"

using NextbotAutoSpawnTest = GameFixture;

TEST_F(NextbotAutoSpawnTest, SpawnedNextbotWearsTheFaceOfItsKey) {
  BootToMainMenu();
  ASSERT_TRUE(MapArrival::StartOnMap(MapType::FlatGrass));
  Frames(5);
  eng::Scene& scene = *Scene();
  scene.BeginConstruction();
  eng::GameObject* go = scene.CreateGameObject("Spawner");
  auto* spawner = go->AddComponent<AutoSpawnEnemy>();
  eng::GameObject* point = scene.CreateGameObject("SpawnPoint", &go->transform());
  point->transform().SetPosition({0, 0, 12});
  // The point joins the list before EndConstruction, so the spawner already has a place to spawn
  // when construction finishes.
  spawner->spawnPos.push_back(point);
  scene.EndConstruction();
  int nextbots = 0;
  // The draw is random, so the loop goes on until two nextbots have appeared, with a limit of 40.
  // If half the draws are nextbots, fewer than two in 40 happens about 4 times in 100 billion.
  for (int i = 0; i < 40 && nextbots < 2; ++i) {
    eng::GameObject* spawned = spawner->SpawnOne();
    auto* bot = spawned ? spawned->GetComponent<NextbotCharacter>() : nullptr;
    // A failed spawn or another kind of enemy uses up a draw but is not counted.
    if (!bot) continue;
    ++nextbots;
    auto type = ToNextbotType(bot->Type());
    // The conversion can come back empty, so it is asserted before being dereferenced below.
    ASSERT_TRUE(type) << eng::EnumName(bot->Type());
    EXPECT_NE(*type, NextbotType::CustomNextbot);
    EXPECT_EQ(bot->FacePicture(), NextbotFace(*type)) << eng::EnumName(*type);
    EXPECT_EQ(bot->currentHp, bot->Hp()) << "its figures are its key's";
  }
  EXPECT_EQ(nextbots, 2) << "half the draws are nextbots";
}
