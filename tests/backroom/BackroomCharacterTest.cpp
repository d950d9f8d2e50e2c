// The backroom nextbots on a small flat map: guards, chases, bites, the hunt, death and
// replacement, a kind without figures, the clear and the wander cap.
#include "BackroomWorld.h"

#include "backroom/BackroomWaitState.h"
#include "backroom/BackroomWanderState.h"
#include "backroom/BackroomChaseState.h"
#include "backroom/BackroomHuntState.h"
#include "backroom/BackroomAttackState.h"
#include "characters/AISensor.h"
#include "engine/nav/NavMesh.h"

namespace {

class BackroomCharacterTest : public BackroomWorld {};

float YawOf(const eng::Transform& t) { return eng::EulerFromQuat(t.Rotation()).y; }

TEST_F(BackroomCharacterTest, AGuardChasesAndBitesWhatItSeesThenWalksBackToItsPostAndItsHeading) {
  // The far corner keeps the player out of sight, so the guard settles into Wait at its post
  // first.
  MovePlayer({-38, 0, -38});
  BackroomCharacter* guard = Place(NextbotType::NextbotGrin01, {0, 0, 0}, true, 90);
  Frames(5);
  EXPECT_EQ(guard->StateName(), "Wait");
  // In front of it (it faces +X), before any chase phase.
  MovePlayer({6, 0, 0});
  Seconds(2);

  // Between bites the guard may be in either state, so both pass; the lost hit points prove the
  // bite.
  EXPECT_TRUE(guard->StateName() == "Chase" || guard->StateName() == "Attack") << guard->StateName();
  EXPECT_LT(player->currentHp, 100) << "the guard bit";
  // Out of reach and out of sight: it follows for the rest of its chase, then gives up.
  MovePlayer({-38, 0, -38});
  Seconds(12);
  EXPECT_EQ(guard->StateName(), "Wait");
  eng::Vec3 at = guard->transform().Position();
  // Height is dropped, so only the distance along the ground from the post at the origin counts.
  EXPECT_LT(glm::length(eng::Vec3(at.x, 0, at.z)), 0.7f) << "back at its post";
  EXPECT_NEAR(YawOf(guard->transform()), 90.f, 1.f);
}

TEST_F(BackroomCharacterTest, AHurtNextbotTurnsOnThePlayerEvenWhileHunting) {
  MovePlayer({-30, 0, -30});
  BackroomCharacter* c = Place(NextbotType::NextbotGrin01, {10, 0, 10});
  Frames(2);
  c->ToHunt();
  Frames(2);
  ASSERT_EQ(c->StateName(), "Hunt");
  // Leaves exactly 1 hit point: the reaction is seen without a death, and the next hit of 1 then
  // tests the exact limit.
  c->TakeDamage(c->currentHp - 1);
  EXPECT_EQ(c->StateName(), "Chase");
  EXPECT_EQ(c->currentHp, 1);
  EXPECT_FALSE(c->isDead);
  c->TakeDamage(1);
  EXPECT_TRUE(c->isDead) << "damage equal to what is left kills";
  // A dead nextbot has no state, which reads as an empty name.
  EXPECT_EQ(c->StateName(), "");
}

TEST_F(BackroomCharacterTest, OfTwoTargetsInReachTheNearerIsBittenOncePerSecond) {
  S().BeginConstruction();
  eng::GameObject* otherGo = S().CreateGameObject("Other");
  otherGo->SetTag("Player");
  otherGo->transform().SetPosition({0, 0, 1.45f});
  otherGo->AddComponent<eng::CharacterController>(0.35f, 1.8f)->SetCenter({0, 0.9f, 0});
  auto* other = static_cast<BackroomPlayer*>(AddBackroomPlayer(*otherGo));
  S().EndConstruction();
  other->OnInit(true);
  // The targets stand 1.0 and 1.45 from the nextbot at the origin, so the player is the nearer
  // one.
  MovePlayer({1.0f, 0, 0});
  BackroomCharacter* c = Place(NextbotType::NextbotGrin01, {0, 0, 0});
  // Read from the nextbot, so the test holds when its attack figure changes.
  const int atk = c->Atk();
  // The checks fall at 0.6, 1.6 and 2.6 s and expect one, two and three bites, so both a late
  // first bite and a faster rhythm would fail.
  Seconds(0.6f);
  EXPECT_EQ(player->currentHp, 100 - atk);
  Seconds(1.0f);
  EXPECT_EQ(player->currentHp, 100 - 2 * atk);
  Seconds(1.0f);
  EXPECT_EQ(player->currentHp, 100 - 3 * atk);
  EXPECT_EQ(other->currentHp, 100) << "the farther one is left alone";
}

TEST_F(BackroomCharacterTest, AHunterThatLosesItsVictimWandersAndWaitsButNeverHuntsAgainOnItsOwn) {
  MovePlayer({1.2f, 0, 0});
  BackroomCharacter* c = Place(NextbotType::NextbotGrin01, {0, 0, 0});
  Frames(2);
  c->ToHunt();
  Seconds(0.5f);
  EXPECT_EQ(c->StateName(), "Attack");
  // Its victim is gone from reach and sight.
  player->gameObject()->SetActive(false);
  bool wandered = false, waited = false, hunted = false;
  // States are sampled every frame so that a short Hunt cannot slip by between checks.
  for (int i = 0; i < 500; ++i) {
    Frames(1);
    const std::string s = c->StateName();
    wandered |= s == "Wander";
    // Only a Wait seen after a Wander counts, so a pause straight after the attack does not
    // satisfy the test.
    waited |= wandered && s == "Wait";
    hunted |= s == "Hunt";
  }
  EXPECT_TRUE(wandered);
  EXPECT_TRUE(waited);
  EXPECT_FALSE(hunted);
}

TEST_F(BackroomCharacterTest, AfterThePlayerDiesEveryNextbotStandsStillWaiting) {
  MovePlayer({-30, 0, -30});
  std::vector<BackroomCharacter*> bots = {Place(NextbotType::NextbotGrin01, {0, 0, 0}),
                                          Place(NextbotType::NextbotGhost01, {8, 0, 0}),
                                          Place(NextbotType::NextbotSkull01, {0, 0, 8})};
  Frames(2);
  // They are set moving first; otherwise standing still later would prove nothing about the
  // player's death.
  for (auto* b : bots) b->ToWander();
  Seconds(0.5f);
  player->TakeDamage(1000);
  // No frame runs between the damage and these checks, so the game state and every nextbot must
  // change within TakeDamage itself.
  EXPECT_TRUE(GameManager::IsState(GameState::BackroomPrepare));
  std::vector<eng::Vec3> at;
  for (auto* b : bots) {
    EXPECT_EQ(b->StateName(), "Wait");
    at.push_back(b->transform().Position());
  }
  Seconds(3);
  for (size_t i = 0; i < bots.size(); ++i) {
    EXPECT_EQ(bots[i]->StateName(), "Wait");
    // The tolerance allows a little drift while stopping, but not a walk.
    EXPECT_LT(glm::length(bots[i]->transform().Position() - at[i]), 0.6f) << "nextbot " << i << " stands";
  }
}

TEST_F(BackroomCharacterTest, AShatteringNextbotGoesAtOnceAnotherLiesFiveSecondsAndBothAreReplaced) {
  MovePlayer({-30, 0, -30});
  BackroomCharacter* breaks = Place(NextbotType::NextbotScream01, {0, 0, 0});
  BackroomCharacter* lies = Place(NextbotType::NextbotGrin01, {8, 0, 0});
  Frames(2);
  eng::Handle<BackroomCharacter> hb(breaks), hl(lies);
  BackroomSpawnPoint* post = lies->spawnOwner.Get();
  // Each point is left with a single kind, different from both victims, so the replacement's type
  // shows that it came from the point's list and not from the dead nextbot.
  for (BackroomSpawnPoint* p : {post, breaks->spawnOwner.Get()})
    p->spawnableEnemies = {eng::Templates::Find(BackroomNextbotTemplateName(NextbotType::NextbotGhost01, false))};
  breaks->TakeDamage(100000);
  lies->TakeDamage(100000);
  // Both leave the manager's list at death, although the second body still lies in the scene.
  EXPECT_EQ(manager->Characters().size(), 0u);
  Frames(1);
  EXPECT_FALSE(hb) << "broken apart and removed at once";
  ASSERT_TRUE(hl);
  // Counted from the deaths, the body is still there at about 4.8 s and gone at 5.2 s; no
  // replacement exists at 19.7 s and both do at 20.2 s.
  Seconds(4.8f);
  EXPECT_TRUE(hl);
  Seconds(0.4f);
  EXPECT_FALSE(hl) << "removed 5 s after death";
  Seconds(14.5f);
  EXPECT_EQ(manager->Characters().size(), 0u) << "not before 20 s";
  Seconds(0.5f);
  ASSERT_EQ(manager->Characters().size(), 2u);
  for (BackroomCharacter* c : manager->Characters())
    if (c->spawnOwner.Get() == post) {
      EXPECT_EQ(c->type, SpawnItemType::NextbotGhost01) << "one of the point's kinds";
      EXPECT_LT(glm::length(c->transform().Position() - post->transform().Position()), 0.6f);
    }
}

TEST_F(BackroomCharacterTest, AClearCancelsThePendingReplacements) {
  MovePlayer({-30, 0, -30});
  BackroomCharacter* c = Place(NextbotType::NextbotScream01, {0, 0, 0});
  Frames(2);
  BackroomSpawnPoint* post = c->spawnOwner.Get();
  c->TakeDamage(100000);
  EXPECT_TRUE(post->HasPendingSpawn());
  manager->OnClear();
  EXPECT_FALSE(post->HasPendingSpawn());
  // Longer than the 20 s a replacement takes, so a spawn that survived the clear would show up.
  Seconds(25);
  EXPECT_EQ(manager->Characters().size(), 0u);
}

TEST_F(BackroomCharacterTest, AKindWithoutFiguresStaysDisabledAndNeverBites) {
  // This is the distance at which the nearer target was bitten above, so an unhurt player is not
  // just out of reach.
  MovePlayer({1.0f, 0, 0});
  BackroomCharacter* c = Place(NextbotType::CustomNextbot, {0, 0, 0});
  Seconds(3);
  EXPECT_FALSE(c->HasStat());
  EXPECT_EQ(c->StateName(), "");
  EXPECT_EQ(player->currentHp, 100);
  EXPECT_GE(CountLog("no backroom figures for CustomNextbot"), 1);
}

TEST_F(BackroomCharacterTest, ANextbotClearedAliveNoLongerHearsTheChase) {
  EventDispatcher* hub = EventDispatcher::Ins();
  // Taken before the nextbot exists, so listeners of other objects do not disturb the comparison.
  const size_t before = hub->ListenerCount(EventID::BackroomChaseOn);
  BackroomCharacter* guard = Place(NextbotType::NextbotGrin01, {0, 0, 0}, true);
  Frames(2);
  EXPECT_EQ(hub->ListenerCount(EventID::BackroomChaseOn), before + 1);
  manager->OnClear();
  Frames(1);
  EXPECT_EQ(hub->ListenerCount(EventID::BackroomChaseOn), before);
  hub->Post<EventID::BackroomChaseOn>();  // reaches no destroyed nextbot
  (void)guard;
}

TEST_F(BackroomCharacterTest, WithNoWalkablePointAroundItANextbotGivesUpTheWanderAndWaits) {
  MovePlayer({-30, 0, -30});
  BackroomCharacter* c = Place(NextbotType::NextbotGrin01, {0, 0, 0});
  Frames(2);
  // Removed only after the nextbot has been placed and has run, so the lack of walkable ground
  // affects just the wander.
  eng::NavMesh::RemoveAllNavMeshData();
  Frames(1);
  EXPECT_FALSE(c->RandomMove());
  EXPECT_GE(CountLog("after 10 tries"), 1);
  // RandomMove was called directly above; this goes through the state, which must fall back to
  // Wait when no target is found.
  c->ToWander();
  Frames(2);
  EXPECT_EQ(c->StateName(), "Wait");
}

}  // namespace
