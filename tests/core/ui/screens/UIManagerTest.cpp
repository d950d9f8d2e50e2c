// The screen manager's bookkeeping: one live screen per type, closing, destroy-on-close, the
// player layer and the back key; and the desktop advertisement overlay.
#include <gtest/gtest.h>

#include "core/ui/hud/UIDead.h"
#include "core/ui/screens/ScreenNames.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UISetting.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "core/types/IRewardedAds.h"
#include "engine/core/SceneManager.h"
#include "services/ads/AdsPresenter.h"
#include "services/ads/AdsSetup.h"
#include "tests/core/ui/screens/ScreensFixture.h"

namespace {

class ScreenManager : public ScreensFixture {};

// A screen whose back action is counted.
class BackCounter : public UICanvas {
 public:
  int backs = 0;
  void BackKey() override { ++backs; }
};

TEST_F(ScreenManager, OneInstancePerTypeAndDestroyOnCloseMakesAFreshOne) {
  BootScreens();
  UISetting* a = Ui()->OpenUI<UISetting>();
  EXPECT_EQ(Ui()->OpenUI<UISetting>(), a);
  Ui()->CloseUI<UISetting>();
  EXPECT_FALSE(Ui()->IsOpened<UISetting>());
  Ui()->CloseUI<UISetting>();  // closing a closed screen does nothing
  Ui()->CloseUI<UIDead>(0.5f);  // nor does closing one never made
  EXPECT_FALSE(Ui()->IsLoaded<UIDead>());
  EXPECT_EQ(Ui()->OpenUI<UISetting>(), a);

  UIDead* dead = Ui()->OpenUI<UIDead>();
  dead->IsDestroyOnClose = true;
  eng::Handle<UIDead> old(dead);
  Ui()->CloseUI<UIDead>(0.5f);
  EXPECT_TRUE(Ui()->IsOpened<UIDead>());  // the delayed close waits
  Seconds(0.6f);
  EXPECT_FALSE(Ui()->IsLoaded<UIDead>());
  Frames(1);
  EXPECT_FALSE(old);
  UIDead* fresh = Ui()->OpenUI<UIDead>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(eng::Handle<UIDead>(fresh), old);

  Ui()->CloseAll();
  EXPECT_TRUE(Ui()->OpenScreens().empty());
  EXPECT_EQ(Ui()->GetUI("NoSuchScreen", [](eng::GameObject&) -> UICanvas* { return nullptr; }), nullptr);
}

// Screens a feature folder owns are opened by name; the spawn menu is registered by the root.
TEST_F(ScreenManager, RegisteredScreensOpenByNameAndAnUnknownNameIsRefused) {
  BootScreens();
  ASSERT_TRUE(UIManager::IsScreenRegistered(kSpawnMenuScreen));
  UICanvas* menu = Ui()->OpenUI(kSpawnMenuScreen);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(Ui()->IsOpened(kSpawnMenuScreen));
  EXPECT_EQ(Ui()->OpenUI("NoSuchScreen"), nullptr);
  EXPECT_TRUE(LogHas("UIManager: no screen registered as NoSuchScreen"));
}

TEST_F(ScreenManager, TheBackKeyRunsTheLastRegisteredScreensAction) {
  BootScreens();
  auto make = [](eng::GameObject& go) -> UICanvas* { return go.AddComponent<BackCounter>(); };
  auto* first = dynamic_cast<BackCounter*>(Ui()->GetUI("UIDead", make));
  ASSERT_NE(first, nullptr);
  first->Setup();
  int pushed = 0;
  auto* setting = Ui()->OpenUI<UISetting>();
  Ui()->PushBackAction(setting, [&pushed] { ++pushed; });
  eng::Input::InjectKey("Escape", true);
  Frames(1);
  eng::Input::InjectKey("Escape", false);
  Frames(3);
  EXPECT_EQ(pushed, 1);  // one action per press
  EXPECT_EQ(first->backs, 0);
  Ui()->RemoveBackUI(setting);
  EXPECT_TRUE(Ui()->BackTopUI());
  EXPECT_EQ(first->backs, 1);
  Ui()->ClearBackKey();
  EXPECT_FALSE(Ui()->BackTopUI());
}

TEST_F(ScreenManager, ThePlayerLayerGoesRearmostAndFollowsTheScreens) {
  BootScreens();
  eng::GameObject* layer = Scene()->CreateGameObject("PlayerControls");
  Ui()->RegisterPlayerUI(layer);
  EXPECT_EQ(layer->transform().Parent(), &Ui()->CanvasParentTF->transform());
  EXPECT_EQ(layer->transform().GetSiblingIndex(), 0);
  Ui()->ActivePlayerUI(true);
  Ui()->OpenUI<UIMainMenu>();
  EXPECT_FALSE(layer->ActiveSelf());  // the menu hides the controls
}

class AdOverlay : public ScreensFixture {};

TEST_F(AdOverlay, PausesTheGameAndGrantsOnlyAfterTheCountdown) {
  BootScreens();
  AdsService::SetScriptedOutcome(AdsOutcome::Overlay);
  std::vector<bool> results;
  AdsService::ShowRewarded("Test", [&](bool g) { results.push_back(g); });
  Frames(1);
  EXPECT_TRUE(AdsService::IsShowing());
  EXPECT_EQ(eng::Time::TimeScale(), 0.f);
  std::string out;
  EXPECT_NE(RunScript("tap btnAdClaim", &out), 0);  // not claimable during the countdown
  Script("frames 330\ntap btnAdClaim");
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(eng::Time::TimeScale(), 1.f);
  EXPECT_FALSE(AdsService::IsShowing());

  AdsService::ShowRewarded("Test", [&](bool g) { results.push_back(g); });
  Script("frames 2\ntap btnAdSkip");
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(eng::Time::TimeScale(), 1.f);
}

TEST_F(AdOverlay, ScriptedOutcomesAnswerLaterWithoutInput) {
  BootScreens();
  struct Case {
    AdsOutcome outcome;
    bool ready, granted;
  };
  for (Case c : {Case{AdsOutcome::Grant, true, true}, Case{AdsOutcome::Skip, true, false}, Case{AdsOutcome::None, false, false}}) {
    SCOPED_TRACE(eng::EnumName(c.outcome));
    AdsService::SetScriptedOutcome(c.outcome);
    EXPECT_EQ(AdsService::IsRewardedReady(), c.ready);
    std::vector<bool> results;
    AdsService::ShowRewarded("Test", [&](bool g) { results.push_back(g); });
    EXPECT_TRUE(results.empty());  // never inside the call
    Seconds(1);
    EXPECT_EQ(results, std::vector<bool>{c.granted});
  }
}

// The game's screens ask through IRewardedAds; the root installs the desktop service. Without
// a service, or without the presenter in the scene, the reward is refused at once rather than
// the caller waiting for an answer that never comes.
TEST_F(AdOverlay, TheScreensReachTheDesktopServiceAndAMissingOneRefuses) {
  BootScreens();
  ASSERT_EQ(RewardedAds::Service(), &DesktopRewardedAds());
  AdsService::SetScriptedOutcome(AdsOutcome::Grant);
  std::vector<bool> results;
  RewardedAds::Show("Test", [&](bool g) { results.push_back(g); });
  Seconds(1);
  EXPECT_EQ(results, std::vector<bool>{true});

  RewardedAds::Install(nullptr);
  results.clear();
  RewardedAds::Show("Test", [&](bool g) { results.push_back(g); });
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(RewardedAds::IsReady());
  RewardedAds::Install(&DesktopRewardedAds());
}

TEST(AdsService, WithoutAPresenterInTheSceneTheRewardIsRefusedAtOnce) {
  eng::Scene bare{"NoPresenter"};
  eng::SceneManager::SetActiveScene(&bare);
  ASSERT_EQ(AdsPresenter::Ins(), nullptr);
  std::vector<bool> results;
  AdsService::ShowRewarded("Test", [&](bool g) { results.push_back(g); });
  EXPECT_EQ(results, std::vector<bool>{false});
  eng::SceneManager::SetActiveScene(nullptr);
}

}  // namespace
