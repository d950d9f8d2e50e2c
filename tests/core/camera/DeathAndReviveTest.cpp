// The death camera and the sandbox death screen's buttons, with the state changes and events
// they make.
#include <gtest/gtest.h>

#include "core/camera/CameraSelect.h"
#include "core/ui/hud/UIDead.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/MapSelectObject.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UISelectMap.h"
#include "engine/core/Log.h"
#include "tests/core/ui/screens/ScreensFixture.h"

namespace {

// Drives the death camera, the death screen and the rocket camera by posting the game's events,
// then checks cameras, open screens and game state. Most tests first enter a map and post a death,
// wait 2.1 s until the buttons can be tapped, and then run a script that taps one and checks the
// resulting state. The camera selector and a plain object registered as the sandbox player are set
// up once per test and shared by the checks.
class DeathScreen : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    BootScreens();
    select = Scene()->FindObjectOfType<CameraSelect>();
    ASSERT_NE(select, nullptr);
    body = Scene()->CreateGameObject("SandboxBody");
    GameManager::Ins()->playerSandbox = body;
  }
  // Leaves the game in the Editor state with a death just posted and no frame run since. The three
  // rotation angles differ so that a test can tell which of them the camera keeps.
  void EnterMapAndDie(DeathType type = DeathType::Normal) {
    Ui()->OpenUI<UISelectMap>()->Entry(MapType::BigCity)->Choose();
    Script("wait-until-state Editor 10");
    PlayerDeathData d;
    d.deathType = type;
    d.position = {3, 4, 5};
    d.rotation = {20, 90, 10};
    EventDispatcher::Ins()->Post<EventID::OnPlayerDead>(d);
  }
  eng::GameObject* DeathCam() { return select->playerDeathCamera.Get(); }
  CameraSelect* select = nullptr;
  eng::GameObject* body = nullptr;
};

TEST_F(DeathScreen, ADeathInTheMainMenuMovesNoCameraAndOpensNoScreen) {
  PlayerDeathData d;
  // A position the idle camera does not have, so that any move to the place of death would show.
  d.position = {9, 9, 9};
  EventDispatcher::Ins()->Post<EventID::OnPlayerDead>(d);
  Frames(2);
  EXPECT_FALSE(DeathCam()->ActiveSelf());
  EXPECT_NE(DeathCam()->transform().Position(), eng::Vec3(9, 9, 9));
  EXPECT_FALSE(Ui()->IsOpened<UIDead>());
  EXPECT_TRUE(body->ActiveSelf());
}

TEST_F(DeathScreen, DeathShowsTheDeathCameraThenTheButtons) {
  EnterMapAndDie(DeathType::Cauldron);
  EXPECT_TRUE(DeathCam()->ActiveSelf());
  EXPECT_FALSE(body->ActiveSelf());
  // The death was posted with pitch 20 and yaw 90; only the pitch may reach the camera.
  eng::Vec3 e = DeathCam()->transform().EulerAngles();
  EXPECT_NEAR(e.x, 20, 0.01);
  EXPECT_NEAR(e.y, 0, 0.01);  // the yaw of the death is dropped
  EXPECT_EQ(select->playerDeathCameraAnimator->Playing(), "CauldronDeath");
  EXPECT_TRUE(Ui()->IsOpened<UIDead>());
  EXPECT_FALSE(Ui()->IsOpened<UIGameplay>());
  UIDead* dead = Ui()->Find<UIDead>();
  EXPECT_TRUE(dead->redScreen->ActiveSelf());
  EXPECT_FALSE(dead->mainPanel->ActiveSelf());
  std::string out;
  // RunScript hands back its result, so a tap that must fail can be checked: the main panel
  // holding the buttons is still inactive.
  EXPECT_NE(RunScript("tap btnRespawn", &out), 0);  // the buttons wait for the flash
  // Just past the end of the red flash; the scripts in the other tests wait 2.1 for the same
  // reason.
  Seconds(2.1f);
  EXPECT_FALSE(dead->redScreen->ActiveSelf());
  EXPECT_TRUE(dead->mainPanel->ActiveSelf());
  // The camera fell from where the player died.
  EXPECT_LT(DeathCam()->transform().Position().y, 4.f);
}

TEST_F(DeathScreen, RespawnResetsTheLevelInEditor) {
  EnterMapAndDie();
  Record(EventID::OnResetLevel);
  Record(EventID::OnPlayerRevive);
  // Entering the map left the state at Editor, so without this change the script's last check
  // would hold even if the button did nothing.
  GameManager::ChangeState(GameState::Gameplay);
  Script("wait 2.1\ntap btnRespawn\nexpect state == Editor");
  EXPECT_TRUE(eng::Log::Contains("Change game state editor"));
  EXPECT_EQ(Posts(EventID::OnResetLevel).size(), 1u);
  EXPECT_FALSE(Ui()->IsOpened<UIDead>());
}

TEST_F(DeathScreen, ContinueRevivesWithTheStingerOnlyAfterTheAdIsGranted) {
  EnterMapAndDie();
  Record(EventID::OnPlayerReviveAds);
  GameManager::ChangeState(GameState::Gameplay);
  // A skipped ad must leave everything as it was: no revive event, still Gameplay, and the death
  // screen still open, so that the second tap below can use the same button.
  AdsService::SetScriptedOutcome(AdsOutcome::Skip);
  Script("wait 2.1\ntap btnContinue\nwait 1\nexpect state == Gameplay\nexpect screens contains UIDead");
  EXPECT_TRUE(Posts(EventID::OnPlayerReviveAds).empty());
  AdsService::SetScriptedOutcome(AdsOutcome::Grant);
  Script("tap btnContinue\nwait 1\nexpect state == Editor\nexpect screens !contains UIDead");
  ASSERT_EQ(Posts(EventID::OnPlayerReviveAds).size(), 1u);
  // The payload is a std::any, and the cast throws if the event was posted with another type than
  // GameMode.
  EXPECT_EQ(std::any_cast<GameMode>(Posts(EventID::OnPlayerReviveAds)[0]), GameMode::Sandbox);
  EXPECT_FALSE(DeathCam()->ActiveSelf());
  EXPECT_TRUE(body->ActiveSelf());
  UIGameplay* hud = Ui()->Find<UIGameplay>();
  EXPECT_EQ(hud->mainGunWeapon, WeaponType::Stinger);
  EXPECT_EQ(hud->ActiveLayout(), "player");
}

TEST_F(DeathScreen, MenuGoesBackToTheMainMenu) {
  EnterMapAndDie();
  Script("wait 2.1\ntap btnMenu\nexpect state == MainMenu\nexpect screens == UIMainMenu");
}

TEST_F(DeathScreen, RocketCameraFollowsTheRocketUntilItExplodes) {
  eng::GameObject* rocket = Scene()->CreateGameObject("Rocket");
  rocket->transform().SetPosition({0, 10, 0});
  EventDispatcher::Ins()->Post<EventID::OnFiringRocket>(rocket);
  FollowCamera* follow = select->rocketCameraFollow.Get();
  // No frame has run since the event, so the camera must be switched on while the event is being
  // handled.
  ASSERT_TRUE(follow->gameObject()->ActiveSelf());
  rocket->transform().SetPosition({0, 10, 50});
  // The rocket jumped 50 units in one step; the camera needs this time to catch up to within half
  // a unit of its following distance.
  Seconds(2);
  EXPECT_NEAR(follow->transform().Position().z, 50 - follow->distance, 0.5f);
  // Above 0.9 means the view is within about 26 degrees of the +z axis, towards the rocket.
  EXPECT_GT(follow->transform().Forward().z, 0.9f);
  EventDispatcher::Ins()->Post<EventID::OnRocketExploded>();
  EXPECT_FALSE(follow->gameObject()->ActiveSelf());
  // The target is released along with the camera, so a later rocket does not start from an old
  // one.
  EXPECT_FALSE(follow->target);
}

}  // namespace
