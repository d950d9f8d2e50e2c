// Armed characters: walking to the nearest hostile, attack pacing, damage, death, shattering
// and revive, in a small world with real physics and navigation.
#include "CharacterWorld.h"
#include "characters/CharacterIdleState.h"
#include "characters/FakeModelController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {
// Measures distance in the ground plane only, so a difference in height between two positions
// never counts as distance walked.
float Flat(const eng::Vec3& a, const eng::Vec3& b) { return glm::length(eng::Vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

// With 1000 hit points against hits of 10, either fighter would need 100 hits to die, so neither
// can fall while the attack pace is being measured.
TEST_F(CharacterWorld, WalksToNearestHostileAndAttacksEveryInterval) {
  Figures(SpawnItemType::AllySoldier01, 1000, 10);
  Figures(SpawnItemType::EnemySoldier01, 1000, 10);
  ShooterCharacter* ally = Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {0, 0, 0}, "A");
  ShooterCharacter* enemy = Place(SpawnItemType::EnemySoldier01, CharacterParty::Enemy, {0, 0, 30}, "E");
  const float start = Flat(ally->Tf().Position(), enemy->Tf().Position());
  Seconds(1);
  // The ally starts at the origin, so its distance from there is the ground it has covered. More
  // than 1 unit proves it moved; less than 30 means it has not jumped to the enemy's starting
  // place.
  EXPECT_LT(Flat(ally->Tf().Position(), eng::Vec3(0)) , 30.f);
  EXPECT_GT(Flat(ally->Tf().Position(), eng::Vec3(0)), 1.f) << "the ally walks on the mesh";
  // The counter caps the wait at 1000 frames. If the two never meet, the loop ends with guard at
  // 1000 and the assertion fails instead of the test hanging.
  int guard = 0;
  while (!enemy->IsHavingEnemyInRange() && ++guard < 1000) Frames(1);
  ASSERT_LT(guard, 1000) << "they never met";
  EXPECT_LT(Flat(ally->Tf().Position(), enemy->Tf().Position()), start);
  // Hits may already have landed during the approach; clearing the log here makes the counts below
  // cover just the next five seconds.
  eng::Log::ClearRecent();
  Seconds(5);
  // Cooldown 1 s: about one hit per second each, though the attack state asks every frame.
  int hitsOnEnemy = CountLog("E: take 10 damage");
  // Five seconds at one hit per second gives 5, with one hit of slack either way for where the
  // cooldown stands when counting begins.
  EXPECT_GE(hitsOnEnemy, 4);
  EXPECT_LE(hitsOnEnemy, 6);
  EXPECT_GE(CountLog("A: take 10 damage"), 4);
}

TEST_F(CharacterWorld, DamageLogsAndDeathLeavesTheBody) {
  Figures(SpawnItemType::EnemySoldier01, 100, 10);
  Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {-10, 0, 0}, "A");
  ShooterCharacter* e = Place(SpawnItemType::EnemySoldier01, CharacterParty::Enemy, {10, 0, 0}, "E");
  GameManager::ChangeState(GameState::Editor);
  ITargetable* dead = nullptr;
  // The pointer form of any_cast yields null for another payload type, so dead is set only if the
  // event carries exactly an ITargetable*; a ShooterCharacter* would not match.
  EventDispatcher::Ins()->ListenRaw(EventID::OnCharacterDead, e->gameObject(), 9, [&](const std::any& p) {
    if (auto* t = std::any_cast<ITargetable*>(&p)) dead = *t;
  });
  // No frame runs between these calls and the checks after them, so the exact log counts come from
  // these four hits alone.
  for (int i = 0; i < 4; ++i) e->TakeDamage(30);
  // The log shows the raw remainder: 100 falls to 70, 40, 10 and then -20, whereas currentHp is
  // held at 0 after the killing hit.
  for (int hp : {70, 40, 10, -20}) EXPECT_EQ(CountLog("E: take 30 damage, hp left: " + std::to_string(hp)), 1) << hp;
  EXPECT_TRUE(e->IsDead());
  EXPECT_EQ(e->currentHp, 0);
  EXPECT_EQ(dead, static_cast<ITargetable*>(e));
  EXPECT_EQ(Battle().EnemyCount(), 0);
  EXPECT_TRUE(e->mainCollider->IsTrigger());
  e->TakeDamage(30);
  // The searched text has no remainder in it, so it matches all four earlier lines; a count still
  // at 4 means the fifth call logged nothing.
  EXPECT_EQ(CountLog("E: take 30 damage"), 4) << "a dead character ignores damage";
  // Running frames first gives a deferred destruction the chance to show up before the registry is
  // counted.
  Frames(2);
  EXPECT_EQ(Registry().SpawnedObjects().size(), 2u) << "the body stays registered";
}

// A hit for exactly the hit points left kills; one point less leaves a character with one.
TEST_F(CharacterWorld, AHitForExactlyTheRemainingHitPointsKills) {
  struct Case {
    int damage;
    bool dies;
    int hpLeft;
  };
  const Case cases[] = {{99, false, 1}, {100, true, 0}, {101, true, 0}};
  Figures(SpawnItemType::EnemySoldier01, 100, 10);
  GameManager::ChangeState(GameState::Editor);
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // Moves each new character three units along x (0, 3, 6), so the bodies of the earlier cases
    // do not overlap the new one.
    ShooterCharacter* e = Place(SpawnItemType::EnemySoldier01, CharacterParty::Enemy, {float(3 * i++), 0, 10}, "E");
    ASSERT_EQ(e->currentHp, 100);
    e->TakeDamage(c.damage);
    EXPECT_EQ(e->IsDead(), c.dies);
    EXPECT_EQ(e->currentHp, c.hpLeft);
  }
}

TEST_F(CharacterWorld, UninitialisedAndImmortalCharacters) {
  ShooterCharacter* fresh = Place(SpawnItemType::AllySoldier02, CharacterParty::Ally, {0, 0, 0}, "Fresh", false);
  fresh->TakeDamage(1);
  EXPECT_TRUE(fresh->IsDead()) << "hit points are 0 until initialised";
  ShooterCharacter* god = Place(SpawnItemType::EnemySoldier02, CharacterParty::Enemy, {5, 0, 0}, "God");
  // Immortality blocks damage of any size tried here, but OnSuicide kills all the same, so it must
  // not depend on TakeDamage's immortality check.
  god->OnImmortality();
  god->TakeDamage(100000);
  EXPECT_FALSE(god->IsDead());
  god->OnSuicide();
  EXPECT_TRUE(god->IsDead());
}

TEST_F(CharacterWorld, ShatteringBodyBreaksIntoFadingFragments) {
  ShooterCharacter* robot = Place(SpawnItemType::EnemyRobot01, CharacterParty::Enemy, {0, 0, 0}, "Robot");
  Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {0, 0, -20}, "A");
  GameManager::ChangeState(GameState::Editor);
  auto* pieces = robot->gameObject()->GetComponent<FakeModelController>();
  ASSERT_NE(pieces, nullptr);
  // The list is copied before the kill because its component is destroyed along with the robot.
  // The handles in the copy can still be tested once their objects are gone.
  std::vector<eng::Handle<eng::GameObject>> cubes = pieces->modelCubes;
  ASSERT_FALSE(cubes.empty());
  eng::Handle<eng::GameObject> body = robot->gameObject();
  robot->TakeDamage(1000000);
  const int fakeLayer = eng::Layers::NameToLayer("FakeModel");
  // These checks run before any frame, so the pieces must be released within TakeDamage itself.
  // Having no parent is what lets them outlive the body destroyed next.
  for (const auto& c : cubes) {
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->ActiveInHierarchy());
    EXPECT_EQ(c->Layer(), fakeLayer);
    EXPECT_EQ(c->transform().Parent(), nullptr);
    auto* rb = c->GetComponent<eng::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FALSE(rb->IsKinematic());
  }
  Frames(1);
  EXPECT_FALSE(body) << "the character is destroyed";
  EXPECT_TRUE(Registry().SpawnedObjects().size() == 1u) << "and left the registry";
  EXPECT_EQ(Battle().EnemyCount(), 0);
  Seconds(1);
  // Takes the farthest piece from the origin, where the robot stood. Falling does not count,
  // because Flat ignores height.
  float moved = 0;
  for (const auto& c : cubes) moved = std::max(moved, Flat(c->transform().Position(), eng::Vec3(0)));
  EXPECT_GT(moved, 0.5f) << "fragments are thrown outwards";
  Seconds(4.2f);
  for (const auto& c : cubes) EXPECT_FALSE(c) << "fragments fade after their delay";
}

TEST_F(CharacterWorld, ReviveRestoresLifeAndBattleMembership) {
  Figures(SpawnItemType::EnemySoldier03, 80, 10);
  ShooterCharacter* e = Place(SpawnItemType::EnemySoldier03, CharacterParty::Enemy, {0, 0, 0}, "E");
  Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {0, 0, -30}, "A");
  e->TakeDamage(500);
  ASSERT_TRUE(e->IsDead());
  e->OnResurrection();
  // Dead at 2.5 s and alive at 2.9 s: the two waits bracket the moment when the revival completes.
  Seconds(2.5f);
  EXPECT_TRUE(e->IsDead()) << "the revive animation plays first";
  Seconds(0.4f);
  EXPECT_FALSE(e->IsDead());
  EXPECT_EQ(e->currentHp, 80);
  EXPECT_EQ(Battle().EnemyCount(), 1);
  EXPECT_FALSE(e->mainCollider->IsTrigger());
  EXPECT_NE(dynamic_cast<CharacterIdleState*>(e->CurrentState()), nullptr);
}
