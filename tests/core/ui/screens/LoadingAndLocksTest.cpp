// What the loading screen sets per map when it closes, and the advertisement locks of the map
// selection with their stored state.
#include <gtest/gtest.h>

#include "core/util/Utilities.h"
#include "core/camera/SkyboxManager.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/MapSelectObject.h"
#include "core/ui/screens/UILoading.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UISelectMap.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/SaveStore.h"
#include "tests/core/ui/screens/ScreensFixture.h"

namespace {

class LoadingScreen : public ScreensFixture {};

// One row of the table: the map to enter and what the game must show once loading closes. The yaw
// is in degrees and may be negative, since the check compares angles modulo 360.
struct MapCase {
  MapType map;
  GameState state;
  bool lightOn;
  float intensity;
  float yaw;
  eng::SkyType sky;
  bool hudOpen;
  WeaponType special;
  bool bombNotice;
};

// All rows run in one booted game, so each map must undo what the one before it left behind, and
// the row order matters. Winter, after Desert, must bring the special gun back from WormThumper to
// IceGun, and PropHunt, after TheBackroom, must switch the light on again.
TEST_F(LoadingScreen, ClosingSetsStateLightSkyAndHudPerMap) {
  const MapCase cases[] = {
      {MapType::BigCity, GameState::Editor, true, 0.8f, -30, eng::SkyType::Cloud, true, WeaponType::IceGun, false},
      {MapType::Desert, GameState::Editor, true, 1.0f, -30, eng::SkyType::Desert, true, WeaponType::WormThumper, false},
      {MapType::Winter, GameState::Editor, true, 0.8f, 0, eng::SkyType::Winter, true, WeaponType::IceGun, false},
      {MapType::FlatGrass, GameState::Editor, true, 1.0f, -30, eng::SkyType::Cloud, true, WeaponType::IceGun, true},
      {MapType::Farm, GameState::Editor, true, 0.8f, -30, eng::SkyType::Cloud, true, WeaponType::IceGun, false},
      {MapType::TheBackroom, GameState::BackroomPrepare, false, 1.0f, -30, eng::SkyType::Cloud, false, WeaponType::IceGun, false},
      {MapType::PropHunt, GameState::PropHuntPrepare, true, 1.0f, -30, eng::SkyType::Cloud, false, WeaponType::IceGun, false},
  };
  BootScreens();
  GameManager* gm = GameManager::Ins();
  for (const MapCase& c : cases) {
    SCOPED_TRACE(eng::EnumName(c.map));
    GameManager::ChangeState(GameState::MainMenu);
    // Hidden by hand before each row, or the notice raised on FlatGrass could still be active when
    // the Farm row expects none.
    if (UIGameplay* hud = Ui()->Find<UIGameplay>()) hud->bombNotice->SetActive(false);
    // No frame runs between this call and the checks below, so the loading screen, the level type
    // and the sky must all be in place when Choose() returns, also for Winter and Farm, which
    // start out locked.
    Ui()->OpenUI<UISelectMap>()->Entry(c.map)->Choose();
    UILoading* loading = Ui()->Find<UILoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->IsOpen());
    EXPECT_EQ(loading->txtMapName->text, Utilities::BeautifyText(eng::EnumName(c.map)));
    EXPECT_EQ(LevelManager::Ins()->CurrentLevelType(), c.map);
    EXPECT_EQ(Scene()->System<eng::RenderSettings>().Sky(), c.sky);
    // Nothing is decided until the loading time is over.
    Seconds(loading->loadingTime * 0.5f);
    EXPECT_TRUE(GameManager::IsState(GameState::MainMenu));
    // Together with the half above this makes one and a half loading times, so the screen has half
    // a loading time to spare for closing.
    Seconds(loading->loadingTime);
    EXPECT_FALSE(loading->IsOpen());
    EXPECT_TRUE(GameManager::IsState(c.state));
    EXPECT_EQ(gm->m_Light->ActiveSelf(), c.lightOn);
    EXPECT_FLOAT_EQ(gm->directionalLight->intensity, c.intensity);
    eng::Vec3 e = gm->directionalLight->transform().EulerAngles();
    EXPECT_NEAR(e.x, 50, 0.01);
    // The remainder brings the difference into -180 to 180, so equal directions match however the
    // angle is written: a yaw read as 330 against -30 differs by 360, which becomes 0.
    EXPECT_NEAR(std::remainder(e.y - c.yaw, 360.f), 0, 0.01);
    UIGameplay* hud = Ui()->Find<UIGameplay>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->IsOpen(), c.hudOpen);
    EXPECT_EQ(hud->SpecialGunWeapon(), c.special);
    EXPECT_EQ(hud->bombNotice->ActiveSelf(), c.bombNotice);
  }
}

TEST_F(LoadingScreen, DotsBounceAndSettleAtRestHeight) {
  BootScreens();
  Ui()->OpenUI<UISelectMap>()->Entry(MapType::BigCity)->Choose();
  UILoading* loading = Ui()->Find<UILoading>();
  ASSERT_EQ(loading->textDots.size(), 3u);
  // Read before any frame has run on the new loading screen, so the bounce has not moved the dot
  // yet.
  float rest = loading->textDots[0]->anchoredPosition.y;
  float highest = rest;
  for (int i = 0; i < 30; ++i) {
    // Steps single frames because the peak is brief; a longer wait could jump over it and miss the
    // expected height.
    Frames(1);
    highest = std::min(highest, loading->textDots[0]->anchoredPosition.y);
  }
  EXPECT_NEAR(highest, rest - 7.5f, 0.01f);  // the first dot rises 7.5 (canvas y grows down)
  // The extra second lets the screen close first. The dots and the bar are then read from the
  // closed screen, so it has to stay loaded and keep its final values.
  Seconds(loading->loadingTime + 1);
  for (auto& d : loading->textDots) EXPECT_FLOAT_EQ(d->anchoredPosition.y, rest);
  EXPECT_FLOAT_EQ(loading->fillBar->FillAmount(), 1.f);
}

TEST(LoadingText, BeautifyPutsASpaceBeforeEveryCapitalButTheFirst) {
  EXPECT_EQ(Utilities::BeautifyText("BigCity"), "Big City");
  EXPECT_EQ(Utilities::BeautifyText("TheBackroom"), "The Backroom");
  EXPECT_EQ(Utilities::BeautifyText("Desert"), "Desert");
}

class MapLocks : public ScreensFixture {};

TEST_F(MapLocks, LockedMapsNeedAnAdAndStayUnlockedAfterARestart) {
  BootScreens();
  auto* select = Ui()->OpenUI<UISelectMap>();
  // Walks the whole enum, so a map type added without an entry in the selection fails here.
  for (const auto& e : eng::EnumEntries<MapType>()) {
    SCOPED_TRACE(std::string(e.label));
    MapSelectObject* entry = select->Entry(e.value);
    ASSERT_NE(entry, nullptr);
    bool locked = e.value == MapType::GiantPits || e.value == MapType::Farm || e.value == MapType::Winter;
    EXPECT_EQ(entry->isLocked, locked);
    EXPECT_EQ(entry->lockObject->ActiveSelf(), locked);
  }
  Ui()->CloseUI<UISelectMap>();

  // Dismissed without reward: still locked, nothing loaded, nothing stored.
  AdsService::SetScriptedOutcome(AdsOutcome::Skip);
  // The wait is needed because a scripted advertisement answers some time after the tap, never
  // within it.
  Script("tap btnStart\ntap Farm\nwait 1\nexpect screens contains UISelectMap\nexpect map != Farm");
  EXPECT_TRUE(select->Entry(MapType::Farm)->isLocked);
  EXPECT_FALSE(eng::SaveStore::KeyExists("MapLockedFarm"));

  // Granted: the map loads and the lock is stored as open.
  AdsService::SetScriptedOutcome(AdsOutcome::Grant);
  // Starts with the tap on Farm, since the refused advertisement left the selection open.
  Script("tap Farm\nwait 1\nexpect map == Farm\nexpect screens == UILoading\nwait-until-state Editor 10");
  EXPECT_FALSE(select->Entry(MapType::Farm)->isLocked);
  // The stored value is the lock itself, so false means open. Comparing with a filled optional
  // also fails when nothing was stored.
  EXPECT_EQ(eng::SaveStore::LoadAs<bool>("MapLockedFarm"), std::optional<bool>(false));

  // A later run reads the stored lock; the other locked maps stay locked.
  GameLoop::Shutdown();
  BootScreens();
  // Fetched again because the old pointer belongs to the game that was shut down.
  select = Ui()->OpenUI<UISelectMap>();
  EXPECT_FALSE(select->Entry(MapType::Farm)->isLocked);
  EXPECT_FALSE(select->Entry(MapType::Farm)->lockObject->ActiveSelf());
  EXPECT_TRUE(select->Entry(MapType::Winter)->isLocked);
  // An unlocked map needs no advertisement at all.
  AdsService::SetScriptedOutcome(AdsOutcome::None);
  // With None a requested advertisement would be refused, so reaching the map shows that the tap
  // did not depend on one.
  Script("tap Farm\nexpect map == Farm\nexpect screens == UILoading");
}

}  // namespace
