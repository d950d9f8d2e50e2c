// Party lists, nearest-target choices, battle start and end, and the auto spawner.
#include <vector>

#include "CharacterWorld.h"
#include "characters/AutoSpawnEnemy.h"
#include "characters/CharacterIdleState.h"
#include "characters/Obstacles.h"
#include "sandbox/SpawnTemplates.h"

// The battle ends when an enemy is removed and neither enemies nor neutrals remain. The first half
// removes the enemy while a neutral lives, then the neutral, and neither ends it; the second half
// adds a new enemy whose death does.
TEST_F(CharacterWorld, BattleEndsOnLastEnemyButNotWhileNeutralsRemain) {
  ShooterCharacter* ally = Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {0, 0, -20}, "A");
  ShooterCharacter* e = Place(SpawnItemType::EnemySoldier01, CharacterParty::Enemy, {0, 0, 20}, "E");
  ShooterCharacter* n = Place(SpawnItemType::EnemySoldier02, CharacterParty::Neutral, {20, 0, 0}, "N");
  e->TakeDamage(100000);
  EXPECT_TRUE(GameManager::IsState(GameState::Gameplay)) << "a neutral keeps the battle on";
  n->TakeDamage(100000);
  EXPECT_TRUE(GameManager::IsState(GameState::Gameplay)) << "removing a neutral never ends it";
  // The state checks alone would miss a switch to the editor and back, so the log is checked too.
  EXPECT_EQ(CountLog("Change game state editor"), 0);

  ShooterCharacter* e2 = Place(SpawnItemType::EnemySoldier01, CharacterParty::Enemy, {0, 0, 20}, "E2");
  Frames(3);
  e2->TakeDamage(100000);
  EXPECT_EQ(CountLog("Change game state editor"), 1);
  EXPECT_TRUE(GameManager::IsState(GameState::Editor));
  // The end of the battle also has to put the surviving ally back to idle.
  EXPECT_NE(dynamic_cast<CharacterIdleState*>(ally->CurrentState()), nullptr);
}

// GetNearestTarget, used for walking, passes over neutrals, while GetNearestTargetToAttack
// includes them. Both enemies and the neutral stand exactly 5 from the ally, so the rules and not
// the distances decide.
TEST_F(CharacterWorld, NearestTargetTiesAndPartyRules) {
  ShooterCharacter* ally = Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {0, 0, 0}, "A");
  ShooterCharacter* e1 = Place(SpawnItemType::EnemySoldier01, CharacterParty::Enemy, {5, 0, 0}, "E1");
  Place(SpawnItemType::EnemySoldier01, CharacterParty::Enemy, {-5, 0, 0}, "E2");
  EXPECT_EQ(Battle().GetNearestTarget(ally), e1) << "first added wins a tie";
  ShooterCharacter* n = Place(SpawnItemType::EnemySoldier02, CharacterParty::Neutral, {0, 0, 5}, "N");
  EXPECT_EQ(Battle().GetNearestTargetToAttack(ally), n) << "a neutral at the same distance is attacked";
  EXPECT_EQ(Battle().GetNearestTarget(n), nullptr) << "a neutral walks to nobody";
  // From the neutral the ally is 5 away and each enemy about 7.07, so the ally is nearest.
  EXPECT_EQ(Battle().GetNearestTargetToAttack(n), ally);
  // Place has already listed this enemy; adding it again must leave the count at 2.
  Battle().AddCharacter(e1);
  EXPECT_EQ(Battle().EnemyCount(), 2) << "added once";
}

// Whom a fighter goes for and hits is the nearest hostile, whatever the order they were listed in.
TEST_F(CharacterWorld, TheNearestHostileIsChosenAtUnequalDistances) {
  struct Case {
    const char* name;
    std::vector<float> enemyX;  // in the order they are placed
    int nearest;                // index into enemyX
    float neutralX;             // a neutral to compare the attack choice with (0: none)
    bool attacksNeutral;
  };
  // The same distances come in different orders, so a search that merely kept the first or the
  // last entry would fail one of the rows.
  const Case cases[] = {
      {"near first", {3, 8, 14}, 0, 0, false},
      {"near last", {14, 8, 3}, 2, 0, false},
      {"near in the middle", {8, 3, 14}, 1, 0, false},
      {"a nearer neutral is attacked", {8, 14}, 0, 4, true},
      {"a farther neutral is not", {4, 14}, 0, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    GameManager::ChangeState(GameState::Editor);
    ShooterCharacter* ally = Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {0, 0, 0}, "A");
    std::vector<ShooterCharacter*> enemies;
    for (float x : c.enemyX)
      enemies.push_back(Place(SpawnItemType::EnemySoldier01, CharacterParty::Enemy, {x, 0, 0}, "E"));
    // Despite its name, neutralX is used along Z, which keeps the neutral off the enemies' line;
    // its distance from the ally at the origin is still that value.
    ShooterCharacter* neutral =
        c.neutralX > 0 ? Place(SpawnItemType::EnemySoldier02, CharacterParty::Neutral, {0, 0, c.neutralX}, "N") : nullptr;
    EXPECT_EQ(Battle().GetNearestTarget(ally), enemies[c.nearest]);
    // With enemies at 8 and 14, a neutral at 4 is attacked; with an enemy at 4, a neutral at 8 is
    // not. The walking target above is the nearest enemy in both rows.
    EXPECT_EQ(Battle().GetNearestTargetToAttack(ally), c.attacksNeutral ? neutral : enemies[c.nearest]);
    // A fellow enemy is no target even when closer: the one at 14 has another at 8, only 6 away,
    // yet picks the ally at distance 14.
    EXPECT_EQ(Battle().GetNearestTarget(enemies.back()), ally);
  }
}

TEST_F(CharacterWorld, ShotStartsBattleOnlyWithAnEnemyAndVirusConvertsTheLast) {
  GameManager::ChangeState(GameState::Editor);
  Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {0, 0, 0}, "A", false);
  // With no enemy listed the start is refused and the state stays Editor.
  EXPECT_FALSE(Battle().TryStartBattle());
  EXPECT_TRUE(GameManager::IsState(GameState::Editor));
  ShooterCharacter* e = Place(SpawnItemType::EnemySoldier01, CharacterParty::Enemy, {0, 0, 20}, "E", false);
  // Passing false to Place leaves the fighter without hit points until the battle starts, which
  // the check after the start relies on.
  EXPECT_EQ(e->currentHp, 0);
  EXPECT_TRUE(Battle().TryStartBattle());
  EXPECT_TRUE(GameManager::IsState(GameState::Gameplay));
  EXPECT_EQ(e->currentHp, e->Hp()) << "battle start initialises placed fighters";
  // The converted fighter changes lists instead of dying: allies go from 1 to 2, enemies from 1 to
  // 0, and losing the last enemy ends the battle.
  e->OnVirus();
  EXPECT_TRUE(GameManager::IsState(GameState::Editor));
  EXPECT_EQ(e->Party(), CharacterParty::Ally);
  EXPECT_EQ(Battle().AllyCount(), 2);
  EXPECT_EQ(Battle().EnemyCount(), 0);
}

TEST_F(CharacterWorld, BuildingPieceTakesDamageAndBreaks) {
  S().BeginConstruction();
  eng::GameObject* wall = S().CreateGameObject("Wall");
  wall->AddComponent<eng::BoxCollider>(eng::Vec3(0, 1, 0), eng::Vec3(4, 2, 0.3f));
  Obstacles* o = SetupObstacle(*wall, SpawnItemCategory::Buildings, SpawnItemType::BaseWall);
  S().EndConstruction();
  Registry().AddSpawnedObject(o);
  Battle().AddCharacter(o);
  EXPECT_EQ(Battle().AllyCount() + Battle().EnemyCount() + Battle().NeutralCount(), 0) << "never a target";
  Frames(1);
  // A handle is kept because the wall will be destroyed; it tests false once the object is gone,
  // where a raw pointer could not tell.
  eng::Handle<eng::GameObject> h = wall;
  o->TakeDamage(30);
  // The piece starts with 50, so 30 leaves 20 and the second 30 is more than enough to break it.
  EXPECT_EQ(o->currentHp, 20);
  o->TakeDamage(30);
  EXPECT_TRUE(o->IsDead());
  // IsDead is read before this frame, while the piece still exists; the object and its registry
  // entry are gone after it.
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_TRUE(Registry().SpawnedObjects().empty());
}

namespace {
// Catalogue templates of the two spawned categories always carry an armed character here, even
// when the rest of the game has not built them (yet) with one.
// The catalogue's own templates are made first (they run the registered steps when used), and
// the arming is switched on only while this file's test runs, so other tests see them unchanged.
bool g_arm = false;
// Re-registers each catalogue template under its own name with a builder that runs the old one and
// then, while g_arm is set, adds an armed character if none is there. Wrapping twice does no harm,
// since the outer step finds the character already added.
void EnsureArmedTemplates() {
  RegisterSpawnTemplates();
  for (SpawnItemCategory cat : {SpawnItemCategory::Enemies, SpawnItemCategory::Nextbots}) {
    const SpawnItemMap* items = DataManager::Ins()->SpawnItemData().GetSpawnItemMap(cat);
    ASSERT_NE(items, nullptr);
    for (SpawnItemType type : items->Keys()) {
      const SpawnItemStat* stat = items->Find(type);
      if (!stat || stat->TemplateName.empty()) continue;
      const eng::Template* old = eng::Templates::Find(stat->TemplateName);
      // Copied out before Add replaces the entry, and captured by value below because the new
      // builder runs long after this function has returned.
      eng::TemplateBuilder prev = old ? old->builder : nullptr;
      nlohmann::json data = old ? old->data : nlohmann::json{};
      eng::Templates::Add(
          stat->TemplateName,
          [prev, cat, type](eng::GameObject& root, const eng::Template& t) {
            if (prev) prev(root, t);
            if (g_arm && !root.GetComponent<ShooterCharacter>()) SetupArmedCharacter(root, cat, type, CharacterParty::Enemy);
          },
          data);
    }
  }
}
}  // namespace

TEST_F(CharacterWorld, AutoSpawnerKeepsItsMaximumAndStartsTheBattle) {
  EnsureArmedTemplates();
  g_arm = true;
  // Clears the flag however the test body is left. The wrapped templates stay registered, so the
  // flag is what restores their former behaviour for later tests.
  struct Disarm {
    ~Disarm() { g_arm = false; }
  } disarm;
  GameManager::ChangeState(GameState::Editor);
  S().BeginConstruction();
  eng::GameObject* go = S().CreateGameObject("Spawner");
  auto* spawner = go->AddComponent<AutoSpawnEnemy>();
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* p = S().CreateGameObject("SpawnPoint" + std::to_string(i), &go->transform());
    p->transform().SetPosition({-15.f + 15.f * float(i), 0, 15});
    spawner->spawnPos.push_back(p);
  }
  spawner->maxEnemy = 3;
  spawner->spawnTimeRange = {0.5f, 1.0f};
  S().EndConstruction();
  // 0.4 s is below the shortest delay of 0.5 s, so nothing can have appeared yet.
  Seconds(0.4f);
  EXPECT_EQ(spawner->currentEnemyCount, 0);
  Seconds(0.7f);
  EXPECT_EQ(spawner->currentEnemyCount, 1);
  EXPECT_TRUE(GameManager::IsState(GameState::Gameplay)) << "the first spawn starts the battle";
  // Three spawns at the longest delay take 3 s, and about 5 s have passed by the end of this wait,
  // so a count of 3 shows the limit holding.
  Seconds(4);
  EXPECT_EQ(spawner->currentEnemyCount, 3);
  EXPECT_EQ(Battle().EnemyCount(), 3);
  EXPECT_EQ(Registry().SpawnedObjects().size(), 3u);
  // The death lowers the count at once, with no frame in between, which opens a place for the
  // replacement.
  spawner->spawnEnemies.front().Get()->TakeDamage(10000000);
  EXPECT_EQ(spawner->currentEnemyCount, 2);
  // Just over the longest delay of 1.0 s, so the replacement is due whatever delay was drawn.
  Seconds(1.1f);
  EXPECT_EQ(spawner->currentEnemyCount, 3) << "a replacement comes within the time range";
}
