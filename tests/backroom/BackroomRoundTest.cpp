// The round's pieces on a small flat map: the keys (placing, taking, the nearest one and the
// compass), the hunt's share and the revive, and the round's content check.
#include "BackroomWorld.h"

#include "backroom/BackroomKey.h"
#include "backroom/BackroomKeyIndicator.h"
#include "backroom/BackroomMapController.h"
#include "engine/ui/RectTransform.h"

namespace {

// Uses the flat world of BackroomWorld, whose manager and player exist before a test body starts,
// and adds the key controller, which each test builds with the positions it needs.
class BackroomRoundTest : public BackroomWorld {
 protected:
  /// A controller with key positions at the given points.
  BackroomMapController* Controller(const std::vector<eng::Vec3>& positions) {
    eng::GameObject* root = S().CreateGameObject("Backroom");
    auto* c = root->AddComponent<BackroomMapController>();
    c->keyTemplate = eng::Templates::Find("Key");
    for (const eng::Vec3& p : positions) {
      // The markers are children of the controller's object, and keySpawnPos lists them in the
      // order given.
      eng::GameObject* m = S().CreateGameObject("BackroomKey", &root->transform());
      m->transform().SetPosition(p);
      c->keySpawnPos.emplace_back(m);
    }
    return c;
  }
};

TEST_F(BackroomRoundTest, KeysTakeUnusedPositionsAndWithEveryPositionUsedNoneIsPlaced) {
  BackroomMapController* c = Controller({{5, 1, 0}, {-5, 1, 0}});
  eng::GameObject* a = c->SpawnKey();
  eng::GameObject* b = c->SpawnKey();
  ASSERT_TRUE(a && b);
  // The markers are 10 apart and keys sharing one would be 0 apart, so a limit of 1 tells the
  // cases apart without needing exact placement.
  EXPECT_GT(glm::length(a->transform().Position() - b->transform().Position()), 1.f) << "two different positions";
  EXPECT_EQ(c->SpawnKey(), nullptr);
  EXPECT_EQ(c->Keys().size(), 2u);
  EXPECT_GE(CountLog("every key position is used"), 1);
  // Clearing frees the positions for the next round.
  c->ClearKey();
  Frames(1);
  EXPECT_TRUE(c->Keys().empty());
  EXPECT_NE(c->SpawnKey(), nullptr);
}

TEST_F(BackroomRoundTest, TheNearestKeyIsChosenAndTheCompassPointsAtIt) {
  MovePlayer({0, 0, 0});
  // The body faces +Z; the far key lies ahead, the near one to its right.
  BackroomMapController* c = Controller({{0, 1, 30}, {10, 1, 0}});
  eng::GameObject* first = c->SpawnKey();
  eng::GameObject* second = c->SpawnKey();
  // Which position SpawnKey picks first is not assumed. From the origin the keys are about 10.05
  // and 30.02 away, so 20 separates them.
  eng::GameObject* near = glm::length(first->transform().Position()) < 20 ? first : second;
  EXPECT_EQ(c->GetNearestKey(player->transform()), &near->transform());

  eng::GameObject* compass = S().CreateGameObject("keyIndicator");
  compass->AddComponent<eng::ui::RectTransform>();
  eng::GameObject* arrow = S().CreateGameObject("arrow", &compass->transform());
  arrow->AddComponent<eng::ui::RectTransform>();
  // Starts hidden, so finding it active later shows that the indicator switched it on.
  arrow->SetActive(false);
  auto* indicator = compass->AddComponent<BackroomKeyIndicator>();
  Seconds(0.5f);
  EXPECT_TRUE(arrow->ActiveSelf());
  EXPECT_EQ(indicator->target.Get(), near);
  const eng::Vec3 right = player->transform().Right();
  // The body faces +Z and the key lies along +X, a quarter turn away. The size is checked here
  // without the sign, which depends on the angle convention.
  EXPECT_NEAR(std::abs(indicator->targetAngle), 90.f, 1.f);
  // The dot product is about 1 if the body's right is +X and about -1 if it is -X, so the product
  // is positive only when the angle's sign agrees with the side the key is on.
  EXPECT_GT(indicator->targetAngle * glm::dot(right, eng::Vec3(1, 0, 0)), 0) << "turned towards the key's side";
  EXPECT_NEAR(indicator->angle, indicator->targetAngle, 1.f) << "the turn is done within 0.2 s";
  // With no key left the arrow hides.
  c->ClearKey();
  Seconds(0.5f);
  EXPECT_FALSE(arrow->ActiveSelf());
}

TEST_F(BackroomRoundTest, APickUpCountsOnceOnlyForTheBodyWhileTheRoundRuns) {
  // Each row after the first changes one condition of the counted case: the state, a finished
  // round, or the trigger component on the body.
  struct Case {
    const char* what;
    GameState state;
    bool trigger;
    bool afterWin;
    bool counted;
  } cases[] = {
      {"in the round", GameState::Backroom, true, false, true},
      {"before the round", GameState::BackroomPrepare, true, false, false},
      {"after a win", GameState::Backroom, true, true, false},
      {"without the trigger", GameState::Backroom, false, false, false},
  };
  for (const Case& k : cases) {
    Restart();
    // Parks the body about 28 units from the key's position, so that no contact happens before the
    // state and the trigger are set up.
    MovePlayer({-20, 0, -20});
    // Removed at once rather than at the end of a frame, so the trigger is gone before the body
    // meets the key.
    if (!k.trigger) S().DestroyImmediate(player->GetComponent<BackroomPlayerTrigger>());
    BackroomMapController* c = Controller({{0, 1, 0}});
    eng::GameObject* key = c->SpawnKey();
    GameManager::ChangeState(k.state);
    if (k.afterWin) manager->OnGameFinish();
    const int before = manager->keyCollected;
    // The body walks into the key's trigger.
    MovePlayer({0, 0, 0});
    Frames(3);
    EXPECT_EQ(manager->keyCollected - before, k.counted ? 1 : 0) << k.what;
    // A key that does not count must also stay visible and listed, so that it can still be taken.
    EXPECT_EQ(key->ActiveSelf(), !k.counted) << k.what;
    EXPECT_EQ(c->Keys().size(), k.counted ? 0u : 1u) << k.what;
    if (k.counted) {
      // Asks the hidden key directly, without relying on a second contact; it must refuse by
      // itself.
      EXPECT_FALSE(key->GetComponent<BackroomKey>()->TryCollect(*player->gameObject())) << "a key counts once";
      EXPECT_EQ(manager->keyCollected - before, 1);
    }
  }
}

TEST_F(BackroomRoundTest, AboutThreeInFourHuntAndARevivedPlayerFindsTheRestWaiting) {
  MovePlayer({-38, 0, -38});
  std::vector<BackroomCharacter*> bots;
  // Eight columns and five rows, 4 apart: i = 10 is column 2, row 1, so x = -6 and z = 4. The
  // player stands in a far corner, over 40 units from the nearest of them.
  for (int i = 0; i < 40; ++i) bots.push_back(Place(NextbotType::NextbotGrin01, {float(i % 8) * 4 - 14, 0, float(i / 8) * 4}));
  Frames(2);
  auto count = [&](const char* state) {
    int n = 0;
    for (auto* b : bots) n += b->StateName() == state;
    return n;
  };
  EventDispatcher* hub = EventDispatcher::Ins();
  // A revive before the hunt: everyone waits.
  for (auto* b : bots) b->ToWander();
  // The bots were set wandering first, so Wait is a real change of state here and not one they
  // already had.
  hub->Post<EventID::OnPlayerReviveAds>(GameMode::Backroom);
  EXPECT_EQ(count("Wait"), 40);
  hub->Post<EventID::BackroomHuntOn>();
  EXPECT_TRUE(manager->isHuntOn);
  const int hunting = count("Hunt");
  // Three quarters of 40 is 30; the limits of 24 and 36 leave 6 either way, because the share is
  // not exact.
  EXPECT_GE(hunting, 24);
  EXPECT_LE(hunting, 36);
  EXPECT_LT(hunting, 40) << "some keep their state";
  // Death: all wait. A sandbox revive changes nothing; a backroom one sends about 3 in 4 back.
  player->TakeDamage(1000);
  EXPECT_EQ(count("Wait"), 40);
  hub->Post<EventID::OnPlayerReviveAds>(GameMode::Sandbox);
  EXPECT_EQ(count("Wait"), 40);
  hub->Post<EventID::OnPlayerReviveAds>(GameMode::Backroom);
  const int again = count("Hunt");
  EXPECT_GE(again, 24);
  EXPECT_LE(again, 36);
  // After the revive a bot is either hunting or still waiting; the sum rules out a third state.
  EXPECT_EQ(again + count("Wait"), 40);
}

TEST(BackroomRoundData, BadContentIsRefusedNamingTheFileAndTheField) {
  // The valid base document. It is first shown to load, so a refusal further down comes from the
  // one changed field.
  const nlohmann::json good = nlohmann::json::parse(R"({
    "prepareCountdown": 10, "gameplayCountdown": 180, "respawnTime": 20,
    "kinds": {"NextbotGrin01": {"shatters": true}},
    "spawnPoints": [{"spawnableEnemies": ["NextbotGrin01"], "guard": true}]})");
  std::string error;
  auto ok = BackroomRoundData::FromJson(good, "Round.json", 1, &error);
  ASSERT_TRUE(ok) << error;
  EXPECT_TRUE(ok->spawnPoints[0].guard);
  EXPECT_TRUE(ok->kinds.at(NextbotType::NextbotGrin01).shatters);

  // Each patch is a JSON Patch list that breaks one field, paired with the text the error must
  // contain. For instance, 146.5 is half a second under the lowest allowed countdown of 147.
  struct Case {
    const char* patch;
    const char* message;
  } cases[] = {
      {R"([{"op": "replace", "path": "/spawnPoints/0/spawnableEnemies", "value": []}])",
       "Round.json: spawnPoints[0].spawnableEnemies: empty"},
      {R"([{"op": "replace", "path": "/spawnPoints/0/spawnableEnemies/0", "value": "NextbotNope"}])",
       "Round.json: spawnPoints[0].spawnableEnemies[0]: unknown nextbot kind 'NextbotNope'"},
      {R"([{"op": "replace", "path": "/spawnPoints/0/spawnableEnemies/0", "value": "NextbotCat01"}])",
       "spawnPoints[0].spawnableEnemies[0]: kind 'NextbotCat01' is not listed in kinds"},
      {R"([{"op": "add", "path": "/kinds/NextbotNope", "value": {}}])", "Round.json: kinds.NextbotNope: unknown"},
      {R"([{"op": "replace", "path": "/gameplayCountdown", "value": 146.5}])",
       "Round.json: gameplayCountdown: must be at least 147 s"},
      {R"([{"op": "replace", "path": "/prepareCountdown", "value": "ten"}])", "Round.json: prepareCountdown: expected a number"},
  };
  for (const Case& c : cases) {
    // patch returns a changed copy, so `good` stays whole for the next case and for the marker
    // check after the loop.
    nlohmann::json doc = good.patch(nlohmann::json::parse(c.patch));
    // Stops a message left by the previous case from satisfying this one.
    error.clear();
    EXPECT_FALSE(BackroomRoundData::FromJson(doc, "Round.json", 1, &error)) << c.patch;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // The document itself is valid; only the marker count passed in differs, 5 against its single
  // spawn point.
  EXPECT_FALSE(BackroomRoundData::FromJson(good, "Round.json", 5, &error)) << "one entry for five markers";
  EXPECT_NE(error.find("spawnPoints: 1 entries for 5 NextbotSpawn markers"), std::string::npos) << error;
}

TEST(BackroomRoundData, TheShippedRoundFitsTheBackroomMap) {
  eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
  // Dropped after the root is set, so that Load reads the shipped file and not a round cached
  // earlier.
  BackroomRoundData::ClearCache();
  std::string error;
  const BackroomRoundData* round = BackroomRoundData::Load(5, &error);
  ASSERT_TRUE(round) << error;
  EXPECT_EQ(round->prepareCountdown, 10.f);
  EXPECT_EQ(round->gameplayCountdown, 180.f);
  EXPECT_GE(round->kinds.size(), 4u);
  // The flags are added up as 0 or 1; the test asks for at least one of each and leaves the exact
  // numbers to the content.
  int guards = 0, shattering = 0;
  for (const auto& s : round->spawnPoints) guards += s.guard;
  for (const auto& [kind, k] : round->kinds) shattering += k.shatters;
  EXPECT_GT(guards, 0);
  EXPECT_GT(shattering, 0);
}

}  // namespace
