/*
 * Drives the game from its start through the shared fixture and checks the loading scene, the
 * stored settings, the choice of player body and the script runner. Boot stops in the loading
 * scene, while BootToMainMenu goes on to the menu; Seconds and Frames then move the game forward.
 * A test asks Scene() again after a switch, because the active scene is replaced on the way.
 */
#include <gtest/gtest.h>

#include "core/game/GameManager.h"
#include "core/game/LoadingScene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/GameFixture.h"

namespace {

using Startup = GameFixture;

TEST_F(Startup, LoadingBarFillsForSixSecondsThenTheGameSceneReachesMainMenu) {
  Boot();
  ASSERT_EQ(Scene()->Name(), "LoadingScene");
  auto* loading = Scene()->FindObjectOfType<LoadingScene>();
  ASSERT_NE(loading, nullptr);
  Seconds(3);
  // Half of the six seconds have passed, so the bar stands at 3 / 6 = 0.5; the tolerance allows
  // for time advancing in whole frames.
  EXPECT_NEAR(loading->fill, 0.5f, 0.02f);
  EXPECT_EQ(Scene()->Name(), "LoadingScene");
  // This brings the total to 6.2 seconds, just past the end of loading. The loading component
  // belongs to the scene that is left here, so it is not used again.
  Seconds(3.2f);
  ASSERT_EQ(Scene()->Name(), "GameScene");
  Frames(2);
  EXPECT_TRUE(GameManager::IsState(GameState::MainMenu));
  EXPECT_TRUE(LogHas("Current game state: MainMenu"));
  EXPECT_FALSE(GameManager::IsState(GameState::Pause));
}

TEST_F(Startup, StoredBombImpactAndVolumeAreReadAtCreation) {
  BootToMainMenu();
  EXPECT_TRUE(GameManager::IsBombImpact);  // absent keys leave both true
  EXPECT_TRUE(GameManager::IsVolumeOn);
  eng::SaveStore::Save("BombImpact", false);
  eng::SaveStore::Save("VolumeSetting", false);
  BootToMainMenu();  // a restart with the same user folder
  EXPECT_FALSE(GameManager::IsBombImpact);
  EXPECT_FALSE(GameManager::IsVolumeOn);
}

TEST_F(Startup, SelectPlayerLeavesOnlyTheMapsBodyActive) {
  BootToMainMenu();
  GameManager* gm = GameManager::Ins();
  ASSERT_NE(gm, nullptr);
  auto* s = Scene();
  gm->playerSandbox = s->CreateGameObject("sandbox");
  gm->playerBackroom = s->CreateGameObject("backroom");
  gm->playerHunt = s->CreateGameObject("hunt");
  gm->playerProp = s->CreateGameObject("prop");
  // Joins the names of the active bodies, each followed by a space. Two bodies left active would
  // give "hunt prop " and fail the comparison, so one check covers both the right body and the
  // absence of others.
  auto active = [&] {
    std::string out;
    for (auto* h : {&gm->playerSandbox, &gm->playerBackroom, &gm->playerHunt, &gm->playerProp})
      if ((*h)->ActiveSelf()) out += (*h)->Name() + " ";
    return out;
  };
  // In these rows the hunt flag decides the body for PropHunt, while TheBackroom gives the same
  // body for both values. The bodies are not reset between rows, so each row also checks that the
  // previous one was switched off.
  struct Case {
    MapType map;
    bool hunt;
    const char* expected;
  } cases[] = {
      {MapType::PropHunt, true, "hunt "},        {MapType::PropHunt, false, "prop "},
      {MapType::TheBackroom, true, "backroom "}, {MapType::TheBackroom, false, "backroom "},
      {MapType::BigCity, true, "sandbox "},      {MapType::Winter, false, "sandbox "},
  };
  for (auto& c : cases) {
    gm->SelectPlayer(c.map, c.hunt);
    EXPECT_EQ(active(), c.expected) << eng::EnumName(c.map);
    EXPECT_EQ(gm->player.Get()->Name() + " ", c.expected);
  }
}

TEST_F(Startup, ScriptedRunChecksStateAndLog) {
  Boot();
  std::string out;
  // The result is 0 when the script passes, 1 when a check fails and 2 when the script itself is
  // wrong. Waiting 6.5 seconds clears the six-second loading bar.
  EXPECT_EQ(RunScript("# boot to the menu\nwait 6.5\nexpect state == MainMenu\nexpect-log Current game state: MainMenu\n"
                      "print state\nexpect saved BombImpact == null\n",
                      &out),
            0)
      << out;
  EXPECT_NE(out.find("state: MainMenu"), std::string::npos);
  EXPECT_NE(out.find("script passed"), std::string::npos);
  // A failed check and a script error.
  EXPECT_EQ(RunScript("expect state == Editor\n", &out), 1);
  EXPECT_NE(out.find("FAIL line 1"), std::string::npos) << out;
  EXPECT_EQ(RunScript("frames 1\nfly away\n", &out), 2);
  EXPECT_NE(out.find("ERROR line 2"), std::string::npos) << out;
  EXPECT_EQ(RunScript("wait-until-state Nowhere\n", &out), 2);
  EXPECT_EQ(RunScript("expect state ~ Editor\n", &out), 2);
  // Editor is a known state that is not reached within 0.5, so this is a failed check (1), whereas
  // the unknown name Nowhere above is a script error (2).
  EXPECT_EQ(RunScript("wait-until-state Editor 0.5\n", &out), 1);
}

}  // namespace
