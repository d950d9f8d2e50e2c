// Health, death, suicide, restart and revive of the sandbox body.
#include <any>

#include "core/game/GameState.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "tests/player/PlayerTestScene.h"

using PlayerBodyTest = PlayerTestScene;

// Takes the health through 100, 60 and 0 to show that damage equal to what is left kills, and that
// one death posts one payload on each of the two events. Further damage or a suicide on the dead
// body must add nothing.
TEST_F(PlayerBodyTest, DamageKillsAtZeroAndPostsTheDeathPayload) {
  auto& dead = Record(EventID::OnPlayerDead);
  auto& characterDead = Record(EventID::OnCharacterDead);
  player->OnInit(false);
  Frames(2);
  // Zero damage is not dropped early: it leaves the health at 100 but still writes the log line.
  player->TakeDamage(0);
  EXPECT_TRUE(eng::Log::Contains("PlayerSandbox: take 0 damage, hp left: 100"));
  player->TakeDamage(40);
  EXPECT_EQ(player->currentHp, 60);
  EXPECT_EQ(player->Hp(), 100) << "Hp is the full health";
  player->TakeDamage(60);  // equal to what is left: dies
  EXPECT_TRUE(player->IsDead());
  EXPECT_EQ(player->currentHp, 0);
  ASSERT_EQ(dead.size(), 1u);
  // The count is asserted first because indexing an empty list is undefined. any_cast throws
  // unless the payload has exactly the named type.
  auto data = std::any_cast<PlayerDeathData>(dead[0]);
  EXPECT_EQ(data.deathType, DeathType::Normal);
  eng::Vec3 eye = body->transform().Find("CameraPivot")->Position();
  EXPECT_NEAR(glm::distance(data.position, eye), 0.f, 1e-3f) << "the main camera's position";
  ASSERT_EQ(characterDead.size(), 1u);
  // The payload is stored as an ITargetable*, and any_cast does not convert, so asking for a
  // Player* would throw. The player is cast to the same interface for the compare.
  EXPECT_EQ(std::any_cast<ITargetable*>(characterDead[0]), static_cast<ITargetable*>(player));
  // Dead: no more damage, no second death.
  player->TakeDamage(10);
  player->OnSuicide(true);
  EXPECT_EQ(dead.size(), 1u);
}

// Two separate guards are tested with damage far above the full 100. The state goes back to
// Gameplay before the flag is set, so only the flag can stop the second hit.
TEST_F(PlayerBodyTest, NoDamageInTheMainMenuOrWhileImmortal) {
  player->OnInit(false);
  GameManager::ChangeState(GameState::MainMenu);
  player->TakeDamage(500);
  EXPECT_EQ(player->currentHp, 100);
  GameManager::ChangeState(GameState::Gameplay);
  player->isImmortality = true;
  player->TakeDamage(500);
  EXPECT_EQ(player->currentHp, 100);
  EXPECT_FALSE(player->IsDead());
}

// Immortality stops damage but not a suicide, which also clears the flag. The argument true gives
// the Cauldron death type.
TEST_F(PlayerBodyTest, CauldronSuicidePostsCauldronAndClearsImmortality) {
  auto& dead = Record(EventID::OnPlayerDead);
  player->OnInit(false);
  player->isImmortality = true;
  player->OnSuicide(true);
  EXPECT_TRUE(player->IsDead());
  EXPECT_FALSE(player->isImmortality);
  ASSERT_EQ(dead.size(), 1u);
  EXPECT_EQ(std::any_cast<PlayerDeathData>(dead[0]).deathType, DeathType::Cauldron);
}

// The argument of OnInit decides what happens to the ammunition. With true nothing is posted and
// the 3 rounds stay; with false OnPlayerRevive is posted and the magazine is full again. Both
// restore the health.
TEST_F(PlayerBodyTest, RestartRefillsTheWeaponsAndAdvertRevivePostsNothing) {
  auto& revive = Record(EventID::OnPlayerRevive);
  player->OnInit(false);
  ASSERT_EQ(revive.size(), 1u);
  EXPECT_EQ(std::any_cast<GameMode>(revive[0]), GameMode::Sandbox);
  Weapon* handgun = inventory->GetWeapon(WeaponType::Handgun01);
  ASSERT_NE(handgun, nullptr);
  handgun->ammunitionCurrent = 3;
  player->OnSuicide(false);
  // Tilts the dead body so that the revive has something to undo: the 10 and 5 must go, the 90
  // must stay.
  body->transform().SetEulerAngles({10, 90, 5});
  // Revive paid with an advert: nothing posted here, the ammunition kept.
  player->OnInit(true);
  EXPECT_EQ(revive.size(), 1u);
  EXPECT_FALSE(player->IsDead());
  EXPECT_EQ(player->currentHp, 100);
  EXPECT_EQ(handgun->ammunitionCurrent, 3);
  // Upright again, keeping the heading the spawn point gave.
  eng::Vec3 e = body->transform().EulerAngles();
  EXPECT_NEAR(eng::WrapAngle(e.x), 0.f, 1e-3f);
  EXPECT_NEAR(eng::WrapAngle(e.z), 0.f, 1e-3f);
  EXPECT_NEAR(eng::WrapAngle(e.y), 90.f, 1e-3f) << "heading kept";
  // Restart: OnPlayerRevive refills every weapon.
  player->OnSuicide(false);
  player->OnInit(false);
  EXPECT_EQ(revive.size(), 2u);
  EXPECT_EQ(handgun->ammunitionCurrent, handgun->magazineSize);
}

// Starts with OnInit(true), which posts no revive, so the single payload counted at the end comes
// from OnResurrection. The body is moved away from its start first, to show that reviving does not
// send it back.
TEST_F(PlayerBodyTest, ResurrectionRevivesInPlace) {
  auto& revive = Record(EventID::OnPlayerRevive);
  player->OnInit(true);
  body->transform().SetPosition({3, 0.05f, 4});
  player->OnSuicide(false);
  player->OnResurrection();
  EXPECT_FALSE(player->IsDead());
  EXPECT_EQ(player->currentHp, 100);
  EXPECT_EQ(revive.size(), 1u);
  EXPECT_NEAR(body->transform().Position().x, 3.f, 1e-4f);
}

// The event is posted before any OnInit, so the body must already be listening once it is built.
TEST_F(PlayerBodyTest, BackToMainMenuDisablesTheCapsuleAndInitEnablesIt) {
  auto* cc = player->Controller();
  ASSERT_NE(cc, nullptr);
  EventDispatcher::Ins()->Post<EventID::OnBackToMainMenu>();
  EXPECT_FALSE(cc->IsEnabled());
  player->OnInit(false);
  EXPECT_TRUE(cc->IsEnabled());
  // A fired rocket hides the arms until it explodes.
  EventDispatcher::Ins()->Post<EventID::OnFiringRocket>(nullptr);
  EXPECT_FALSE(player->characterDisplay->ActiveSelf());
  EventDispatcher::Ins()->Post<EventID::OnRocketExploded>();
  EXPECT_TRUE(player->characterDisplay->ActiveSelf());
}
