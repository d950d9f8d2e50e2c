// The sandbox body in the battle lists: listed from each start, dropped on death, listed again
// on a level load only while alive.
#include <algorithm>

#include "characters/BattleManager.h"
#include "tests/player/PlayerTestScene.h"

namespace {
bool Listed(const std::vector<TargetRef>& list, const ITargetable* t) {
  return std::any_of(list.begin(), list.end(), [t](const TargetRef& r) { return r.Is(t) && r.Get(); });
}
}  // namespace

using BattleListTest = PlayerTestScene;

TEST_F(BattleListTest, TheBodyIsAnAllyWhileAliveAndLeavesTheListsOnDeath) {
  BattleManager* bm = BattleManager::Create(scene);
  ASSERT_EQ(BattleManager::Ins(), bm);
  player->OnInit(false);
  EXPECT_TRUE(Listed(bm->allies, player));
  player->OnInit(true);  // a second start does not list it twice
  EXPECT_EQ(bm->AllyCount(), 1);

  player->TakeDamage(1000);
  ASSERT_TRUE(player->IsDead());
  EXPECT_FALSE(Listed(bm->allies, player)) << "death posts OnCharacterDead, which the lists act on";
  EventDispatcher::Ins()->Post<EventID::OnLoadLevel>();
  EXPECT_FALSE(Listed(bm->allies, player)) << "a dead body is not listed by a level load";

  player->OnResurrection();
  EXPECT_TRUE(Listed(bm->allies, player));
  bm->ClearAll();
  EXPECT_TRUE(body->ActiveSelf()) << "clearing the battle keeps the player";
  EventDispatcher::Ins()->Post<EventID::OnLoadLevel>();
  EXPECT_TRUE(Listed(bm->allies, player)) << "a level load lists the living body again";
  EXPECT_EQ(player->currentHp, player->Hp());
}
