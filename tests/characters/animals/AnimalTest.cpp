// Animals in play: wandering, chasing, fighting, infection and the parasite, on the real
// catalogue templates.
#include <memory>

#include "characters/animals/AnimalStates.h"
#include "characters/animals/ParasiteTrigger.h"
#include "engine/nav/NavMeshAgent.h"
#include "sandbox/physgun/DragEnable.h"
#include "tests/characters/animals/AnimalWorld.h"

namespace {
template <class S>
bool In(const Animal& a) {
  return dynamic_cast<const S*>(a.CurrentState()) != nullptr;
}
}  // namespace

// Idle 0.5-2 s, then a wander of 3-5 s or until arrival, then idle again; over several seeds.
TEST_F(AnimalWorld, IdleAnimalWandersAfterHalfToTwoSecondsForThreeToFive) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    Restart();
    eng::Random::Seed(seed);
    Animal* pig = SpawnAnimal(SpawnItemType::Pig, {0, 0, 0});
    ASSERT_TRUE(pig);
    ASSERT_TRUE(In<AnimalIdleState>(*pig));
    const eng::Vec3 start = pig->transform().Position();
    float idle = 0, moved = 0;
    while (In<AnimalIdleState>(*pig) && idle < 3) Frames(1), idle += kStep;
    ASSERT_TRUE(In<AnimalMoveState>(*pig)) << "seed " << seed;
    EXPECT_GE(idle, 0.5f - 1e-3f) << "seed " << seed;
    EXPECT_LE(idle, 2.f + kStep + 1e-3f) << "seed " << seed;
    while (In<AnimalMoveState>(*pig) && moved < 6) Frames(1), moved += kStep;
    EXPECT_TRUE(In<AnimalIdleState>(*pig)) << "seed " << seed;
    EXPECT_LE(moved, 5.f + kStep + 1e-3f) << "seed " << seed;
    if (moved < 3.f - 1e-3f) {
      EXPECT_LT(glm::length(eng::Vec2(pig->transform().Position().x - pig->destination.x,
                                                             pig->transform().Position().z - pig->destination.z)),
                                       0.1f)
          << "a wander ends early only on arrival, seed " << seed;
    }
    EXPECT_GT(glm::distance(pig->transform().Position(), start), 0.5f) << "it walked, seed " << seed;
  }
}

// A hostile inside the chase range only: the animal runs 1.5 times its speed towards it, and
// exactly its own speed again once the hostile has left.
TEST_F(AnimalWorld, ChaseRunsOneAndAHalfTimesFasterOnlyWhileTheHostileIsInRange) {
  Animal* pig = SpawnAnimal(SpawnItemType::Pig, {0, 0, 0});
  eng::NavMeshAgent* agent = pig->agent.Get();
  const float walk = agent->Speed();
  eng::GameObject* enemy = Spawn(SpawnItemType::EnemySoldier01, {0, 0, 5.5f}, false);
  Frames(3);
  ASSERT_TRUE(In<AnimalFollowState>(*pig));
  EXPECT_FALSE(pig->IsHavingEnemyInRange());
  EXPECT_EQ(agent->Speed(), walk * 1.5f);
  const float before = glm::distance(pig->transform().Position(), enemy->transform().Position());
  Seconds(1);
  EXPECT_LT(glm::distance(pig->transform().Position(), enemy->transform().Position()), before - 1.f);
  enemy->GetComponent<eng::NavMeshAgent>()->Warp({0, 0, 35});
  Frames(3);
  EXPECT_FALSE(pig->IsFollowingTarget());
  EXPECT_FALSE(In<AnimalFollowState>(*pig));
  EXPECT_EQ(agent->Speed(), walk);
}

// The zombie syringe: dead at once, the zombie after animTime, initialised and fighting after
// particleTime; a second syringe on the dying pig makes no second zombie.
TEST_F(AnimalWorld, ZombieSyringeLeavesOneZombieThatFightsAfterTheBlood) {
  for (int syringes : {1, 2}) {
    Restart();
    Animal* pig = SpawnAnimal(SpawnItemType::Pig, {0, 0, 0});
    Spawn(SpawnItemType::AllySoldier01, {0, 0, 4}, false);
    eng::Handle<Animal> pigH(pig);
    Syringe(pig->gameObject(), SyringeType::Zombie);
    EXPECT_TRUE(pig->IsDead());
    EXPECT_TRUE(pig->IsInfected());
    Seconds(0.5f);
    if (syringes == 2) Syringe(pig->gameObject(), SyringeType::Zombie);
    Seconds(pig->animTime - 0.5f - kStep);
    EXPECT_EQ(Live<Zombie>(), 0);
    Frames(2);
    ASSERT_EQ(Live<Zombie>(), 1) << syringes << " syringes";
    EXPECT_EQ(Count(SpawnItemType::PigZombie), 1);
    EXPECT_EQ(Count(SpawnItemType::Pig), 0) << "the pig leaves the registry when its zombie appears";
    Zombie* z = S().FindObjectOfType<Zombie>();
    EXPECT_LT(glm::distance(z->transform().Position(), eng::Vec3(0)), 0.3f);
    EXPECT_EQ(z->CurrentState(), nullptr) << "not yet fighting while the blood runs";
    Seconds(pig->particleTime + 0.1f);
    EXPECT_FALSE(pigH) << "the pig is gone";
    ASSERT_NE(z->CurrentState(), nullptr);
    EXPECT_EQ(z->currentHp, 150) << "its own fixed figures";
    eng::Log::ClearRecent();
    Seconds(3);
    EXPECT_GE(CountLog("zombie fight"), 1);
    EXPECT_EQ(Live<Zombie>(), 1);
  }
}

// A map cleared while the infection runs, before or after the zombie appeared, keeps no zombie.
TEST_F(AnimalWorld, MapClearedMidInfectionLeavesNoZombie) {
  for (float clearAt : {0.5f, 1.5f + 0.02f, 2.2f}) {
    Restart();
    Animal* pig = SpawnAnimal(SpawnItemType::Pig, {0, 0, 0});
    Syringe(pig->gameObject(), SyringeType::Zombie);
    Seconds(clearAt);
    LevelManager::Ins()->ClearAll();
    Battle().ClearAll();
    Seconds(3);
    EXPECT_EQ(Live<Zombie>(), 0) << "cleared at " << clearAt;
    EXPECT_EQ(Live<Animal>(), 0) << "cleared at " << clearAt;
    EXPECT_EQ(Registry().SpawnedObjects().size(), 0u);
  }
}

// The parasite bites the first uninfected "Blood" it touches, once, and is gone a second later;
// an infected animal does not spend a parasite.
TEST_F(AnimalWorld, ParasiteInfectsOnceAndIsGoneOneSecondLater) {
  Animal* a = SpawnAnimal(SpawnItemType::Pig, {0, 0, 0});
  Animal* b = SpawnAnimal(SpawnItemType::Pig, {0.1f, 0, 0});
  eng::GameObject* parasite = Spawn(SpawnItemType::Parasite, {0.05f, 0, 0}, false);
  eng::Handle<eng::GameObject> parasiteH(parasite);
  Frames(2);
  EXPECT_EQ(int(a->IsInfected()) + int(b->IsInfected()), 1) << "one host only";
  EXPECT_EQ(Count(SpawnItemType::Parasite), 0);
  EXPECT_EQ(Battle().EnemyCount(), 0);
  Seconds(0.9f);
  EXPECT_TRUE(parasiteH);
  Seconds(0.2f);
  EXPECT_FALSE(parasiteH);

  Animal* infected = a->IsInfected() ? a : b;
  eng::GameObject* second = Spawn(SpawnItemType::Parasite, infected->transform().Position(), false);
  Frames(2);
  EXPECT_FALSE(second->GetComponentInChildren<ParasiteTrigger>()->IsSpent());
}

// A death syringe removes the body 2 s after the death even when it was revived meanwhile, and
// the revived animal leaves the party lists before it goes.
TEST_F(AnimalWorld, RevivedAnimalAfterDeathSyringeIsGoneTwoSecondsLaterAndUnlisted) {
  Animal* pig = SpawnAnimal(SpawnItemType::Pig, {0, 0, 0});
  eng::Handle<Animal> h(pig);
  Syringe(pig->gameObject(), SyringeType::Death);
  EXPECT_TRUE(pig->IsDead());
  EXPECT_EQ(Battle().NeutralCount(), 0);
  Seconds(1);
  Syringe(pig->gameObject(), SyringeType::Resurrection);
  EXPECT_FALSE(pig->IsDead());
  EXPECT_EQ(pig->currentHp, pig->hp);
  EXPECT_EQ(Battle().NeutralCount(), 1);
  Seconds(1.1f);
  EXPECT_FALSE(h);
  EXPECT_EQ(Battle().NeutralCount(), 0);
  EXPECT_TRUE(Battle().neutrals.empty());
  EXPECT_EQ(Count(SpawnItemType::Pig), 0);
}

// Damage: lying as a trigger, or shattered and unregistered (the kangaroo); dead and immortal
// animals ignore damage.
TEST_F(AnimalWorld, DeathLiesAsTriggerOrShattersAndUnregisters) {
  Animal* pig = SpawnAnimal(SpawnItemType::Pig, {0, 0, 0});
  Animal* roo = SpawnAnimal(SpawnItemType::Kangaroo, {5, 0, 0});
  Animal* tough = SpawnAnimal(SpawnItemType::Giraffe, {-5, 0, 0});
  eng::Handle<Animal> rooH(roo);
  tough->OnImmortality();
  tough->TakeDamage(10000);
  EXPECT_FALSE(tough->IsDead());
  pig->TakeDamage(pig->hp - 1);
  EXPECT_FALSE(pig->IsDead());
  pig->TakeDamage(1);
  EXPECT_TRUE(pig->IsDead());
  EXPECT_TRUE(pig->mainCollider->IsTrigger());
  EXPECT_TRUE(In<AnimalDieState>(*pig));
  roo->TakeDamage(roo->hp);
  Frames(1);
  EXPECT_FALSE(rooH);
  EXPECT_EQ(Count(SpawnItemType::Kangaroo), 0);
  EXPECT_EQ(Count(SpawnItemType::Pig), 1) << "a lying body stays registered";
  EXPECT_EQ(Battle().NeutralCount(), 1);
}

// The attack list keeps one entry per collider; the death event drops them all, and a change of
// party empties both lists.
TEST_F(AnimalWorld, DeathEventDropsEveryOccurrenceAndPartyChangeEmptiesLists) {
  Animal* pig = SpawnAnimal(SpawnItemType::Pig, {0, 0, 0}, false);
  ShooterCharacter* foe = Spawn(SpawnItemType::EnemySoldier01, {20, 0, 20}, false)->GetComponent<ShooterCharacter>();
  pig->AddTarget(foe);
  pig->AddTarget(foe);
  pig->AddFollowable(foe);
  pig->AddFollowable(foe);
  EXPECT_EQ(pig->attackableTargets.size(), 2u);
  EXPECT_EQ(pig->followableTargets.size(), 1u);
  pig->RemoveTarget(foe);
  EXPECT_EQ(pig->attackableTargets.size(), 1u);
  pig->AddTarget(foe);
  Events::Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(foe));
  EXPECT_TRUE(pig->attackableTargets.empty());
  EXPECT_TRUE(pig->followableTargets.empty());
  pig->AddTarget(foe);
  pig->AddFollowable(foe);
  pig->SetParty(CharacterParty::Ally);
  EXPECT_TRUE(pig->attackableTargets.empty());
  EXPECT_TRUE(pig->followableTargets.empty());
}

// How animals start: nothing before InitAnimal; a battle wakes neutral animals; the physics
// gun's settling puts a living animal back to idle.
TEST_F(AnimalWorld, AnimalsStartWithTheBattleOrTheSettle) {
  GameManager::ChangeState(GameState::Editor);
  Animal* pig = SpawnAnimal(SpawnItemType::Pig, {0, 0, 0});
  EXPECT_EQ(pig->CurrentState(), nullptr);
  EXPECT_EQ(pig->currentHp, 0);
  ASSERT_TRUE(Battle().TryStartBattle());
  EXPECT_TRUE(In<AnimalIdleState>(*pig));
  EXPECT_EQ(pig->currentHp, pig->hp);

  pig->ChangeState(nullptr);
  auto* drag = pig->GetComponent<DragEnable>();
  ASSERT_TRUE(drag);
  drag->StartControl(false);
  EXPECT_FALSE(pig->IsEnabled());
  drag->EndControl();
  Seconds(2.5f);
  EXPECT_TRUE(pig->IsEnabled());
  EXPECT_TRUE(In<AnimalIdleState>(*pig));
}

// A target that changed side inside both ranges is still dropped when it leaves them.
TEST_F(AnimalWorld, TargetLeavingARangeIsDroppedWhateverItsPartyNow) {
  Animal* pig = SpawnAnimal(SpawnItemType::Pig, {0, 0, 0}, false);
  ShooterCharacter* foe = Spawn(SpawnItemType::EnemySoldier01, {0, 0, 1}, false)->GetComponent<ShooterCharacter>();
  Frames(2);
  ASSERT_TRUE(pig->IsFollowingTarget());
  ASSERT_TRUE(pig->IsHavingEnemyInRange());
  foe->SetParty(CharacterParty::Neutral);
  foe->agent->Warp({0, 0, 30});
  Frames(2);
  EXPECT_FALSE(pig->IsFollowingTarget());
  EXPECT_FALSE(pig->IsHavingEnemyInRange());
}
