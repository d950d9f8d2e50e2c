// The sandbox HUD's buttons and read-outs, driven through taps on the real event system.
#include <gtest/gtest.h>

#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/MapSelectObject.h"
#include "core/ui/screens/UISelectMap.h"
#include "tests/core/ui/screens/ScreensFixture.h"

namespace {

// Reaches the HUD the way a player does, through the map selection, and offers short readers for
// posted weapons and visible widgets.
class Hud : public ScreensFixture {
 protected:
  // The HUD is looked up after the Editor state is reached. It is handed over through the field
  // because ASSERT_NE needs a function that returns void.
  void EnterMap(MapType map) {
    BootScreens();
    Ui()->OpenUI<UISelectMap>()->Entry(map)->Choose();
    Script("wait-until-state Editor 10");
    hud = Ui()->Find<UIGameplay>();
    ASSERT_NE(hud, nullptr);
  }
  // Payloads are stored as std::any, so each is cast back. A payload of another type would throw
  // bad_any_cast and fail the test.
  std::vector<WeaponType> Weapons() {
    std::vector<WeaponType> out;
    for (const std::any& p : Posts(EventID::OnChangeWeapon)) out.push_back(std::any_cast<WeaponType>(p));
    return out;
  }
  // Looks at the object's own active flag, not at its ancestors. An empty handle counts as not
  // shown.
  bool Shown(const eng::Handle<eng::GameObject>& h) { return h && h->ActiveSelf(); }
  template <class T>
  bool Shown(const eng::Handle<T>& h) {
    return h && h->gameObject()->ActiveSelf();
  }
  // Null until EnterMap has run.
  UIGameplay* hud = nullptr;
};

TEST_F(Hud, WeaponButtonsPostTheirWeaponsAndAQuickSecondTapTogglesTheCrowbar) {
  EnterMap(MapType::BigCity);
  // Recording starts after the map is entered, so weapon changes posted during start-up are not in
  // the list.
  Record(EventID::OnChangeWeapon);
  Script("tap btnSpawnGun\ntap btnSpecialGun");
  EXPECT_EQ(Weapons(), (std::vector<WeaponType>{WeaponType::SpawnGun, WeaponType::IceGun}));
  EXPECT_TRUE(Shown(hud->spawnWormHighlight));
  EXPECT_FALSE(Shown(hud->gravyGunHighlight));
  // Emptied so that the next comparison sees the main gun taps alone.
  Posts(EventID::OnChangeWeapon).clear();
  // Taps 0.4 s apart: main gun, then crowbar; a third 0.3 s later is a new single tap.
  Script("wait 1\ntap btnMainGun\nwait 0.38\ntap btnMainGun\nwait 0.28\ntap btnMainGun");
  EXPECT_EQ(Weapons(), (std::vector<WeaponType>{WeaponType::Handgun01, WeaponType::Crowbar, WeaponType::Handgun01}));
  // The third tap selected the handgun again, so the crowbar must not linger as the current
  // weapon.
  EXPECT_FALSE(hud->IsMelee());
}

TEST_F(Hud, DriveExitClearAndLayoutButtons) {
  EnterMap(MapType::BigCity);
  Record(EventID::OnTryDriving);
  Record(EventID::OnTryExit);
  EXPECT_EQ(hud->ActiveLayout(), "player");
  std::string out;
  // RunScript is used directly here because a failing script is the expected result.
  EXPECT_NE(RunScript("tap btnDrive", &out), 0);  // hidden until a vehicle is in range
  hud->SetDriveActive(true);
  Script("tap btnDrive");
  EXPECT_EQ(Posts(EventID::OnTryDriving).size(), 1u);
  hud->ActiveCarUI();
  EXPECT_EQ(hud->ActiveLayout(), "car");
  Script("tap btnExit");
  EXPECT_EQ(Posts(EventID::OnTryExit).size(), 1u);
  // Leaving the car restores the player layout through the button itself, with no call from the
  // test.
  EXPECT_EQ(hud->ActiveLayout(), "player");
  EXPECT_FALSE(Shown(hud->btnExit));
  hud->ActiveRocketUI();
  EXPECT_EQ(hud->ActiveLayout(), "rocket");
  EventDispatcher::Ins()->Post<EventID::OnRocketExploded>();
  EXPECT_EQ(hud->ActiveLayout(), "player");
}

// The out-of-ammo flag outlives a change of weapon: the reload button hides with the spawn gun
// selected and returns with the special gun, until a granted ad clears the flag.
TEST_F(Hud, WormRefillFollowsTheSelectedGunAndARewardedRefillResetsIt) {
  EnterMap(MapType::Desert);
  EXPECT_EQ(hud->SpecialGunWeapon(), WeaponType::WormThumper);
  EXPECT_TRUE(Shown(hud->txtSpawnWormBullet));
  Record(EventID::RefillSpawnWormBullet);
  hud->ShowReloadSpawnWormButton();
  EXPECT_TRUE(Shown(hud->btnReloadWorm));
  Script("tap btnSpawnGun");
  EXPECT_FALSE(Shown(hud->btnReloadWorm));
  Script("tap btnSpecialGun");
  EXPECT_TRUE(Shown(hud->btnReloadWorm));
  // A skipped ad must change nothing: no refill is posted and the flag stays set, so the button
  // can be tapped again below.
  AdsService::SetScriptedOutcome(AdsOutcome::Skip);
  Script("tap btnReloadWorm\nwait 1");
  EXPECT_TRUE(Posts(EventID::RefillSpawnWormBullet).empty());
  EXPECT_TRUE(hud->isOutOfAmmoWorm);
  AdsService::SetScriptedOutcome(AdsOutcome::Grant);
  Script("tap btnReloadWorm\nwait 1");
  EXPECT_EQ(Posts(EventID::RefillSpawnWormBullet).size(), 1u);
  EXPECT_FALSE(hud->isOutOfAmmoWorm);
  EXPECT_FALSE(Shown(hud->btnReloadWorm));
  EXPECT_EQ(hud->txtSpawnWormBullet->text, "3");
}

TEST_F(Hud, OnlyALowerHealthWithTheBarShownFlashesRed) {
  EnterMap(MapType::FlatGrass);
  EXPECT_TRUE(Shown(hud->bombNotice));
  hud->UpdateHealthUI(120);
  EXPECT_FALSE(Shown(hud->redScreen));
  // From 120 down to 80 is a loss, so the flash appears; by 0.6 s later it must be gone.
  hud->UpdateHealthUI(80);
  EXPECT_TRUE(Shown(hud->redScreen));
  EXPECT_EQ(hud->txtHealth->text, "80");
  Seconds(0.6f);
  EXPECT_FALSE(Shown(hud->redScreen));
  // With the bar hidden, the drop from 80 to 50 still updates the text but must not flash.
  hud->healthBar->gameObject()->SetActive(false);
  hud->UpdateHealthUI(50);
  EXPECT_FALSE(Shown(hud->redScreen));
  EXPECT_EQ(hud->txtHealth->text, "50");
}

// The main gun goes from AR01 to Stinger on a revive by ad and to Handgun01 on a plain revive,
// which also hides the ammunition text.
TEST_F(Hud, RevivesResetTheMainGun) {
  EnterMap(MapType::BigCity);
  EventDispatcher::Ins()->Post<EventID::OnClaimWeapon>(WeaponType::AR01);
  EXPECT_EQ(hud->mainGunWeapon, WeaponType::AR01);
  EventDispatcher::Ins()->Post<EventID::OnPlayerReviveAds>(GameMode::Sandbox);
  EXPECT_EQ(hud->mainGunWeapon, WeaponType::Stinger);
  EXPECT_TRUE(Shown(hud->txtMainGunBullet));
  EXPECT_TRUE(Shown(hud->mainGunHighlight));
  // Sent while the Stinger is held, because a plain revive that was taken would show at once as
  // Handgun01.
  EventDispatcher::Ins()->Post<EventID::OnPlayerRevive>(GameMode::Backroom);
  EXPECT_EQ(hud->mainGunWeapon, WeaponType::Stinger);  // another mode's revive is ignored
  EventDispatcher::Ins()->Post<EventID::OnPlayerRevive>(GameMode::Sandbox);
  EXPECT_EQ(hud->mainGunWeapon, WeaponType::Handgun01);
  EXPECT_FALSE(Shown(hud->txtMainGunBullet));
  EXPECT_TRUE(Shown(hud->gravyGunHighlight));
}

}  // namespace
