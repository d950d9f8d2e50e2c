// The path from start-up to the main menu, into a map through the map selection and the
// loading screen, and back to the menu through the settings screen.
#include <gtest/gtest.h>

#include "core/audio/AudioManager.h"
#include "core/camera/SkyboxManager.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UILoading.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UISelectMap.h"
#include "core/ui/screens/UISetting.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "tests/core/ui/screens/ScreensFixture.h"

namespace {

class ScreenFlow : public ScreensFixture {};

eng::AudioSource* Track(BGMType type) {
  for (const BGMAudio& b : AudioManager::Ins()->bgms)
    if (b.type == type) return b.audioSource.Get();
  return nullptr;
}

TEST_F(ScreenFlow, StartUpOpensTheMainMenuWithItsMusicOverPreloadedScreens) {
  BootScreens();
  EXPECT_TRUE(GameManager::IsState(GameState::MainMenu));
  EXPECT_TRUE(Ui()->IsOpened<UIMainMenu>());
  // Preloaded screens exist (their creation steps ran) but are hidden.
  EXPECT_TRUE(Ui()->IsLoaded<UIGameplay>());
  EXPECT_FALSE(Ui()->IsOpened<UIGameplay>());
  EXPECT_TRUE(Ui()->IsLoaded<UISetting>());
  EXPECT_FALSE(Ui()->IsOpened<UISetting>());
  ASSERT_NE(Track(BGMType::Menu), nullptr);
  EXPECT_EQ(AudioManager::Ins()->currentBGM.Get(), Track(BGMType::Menu));
  Script("expect screens == UIMainMenu\nexpect state == MainMenu");
}

TEST_F(ScreenFlow, MenuToMapThroughLoadingAndBackThroughSettings) {
  BootScreens();
  Script(
      "tap btnStart\n"
      "expect screens contains UISelectMap\n"
      "tap Desert\n"
      "expect screens == UILoading\n"
      "expect map == Desert\n"
      "expect state == MainMenu\n"
      "wait-until-state Editor 10\n");
  EXPECT_EQ(AudioManager::Ins()->currentBGM.Get(), Track(BGMType::Sandbox));
  EXPECT_FALSE(Ui()->IsOpened<UILoading>());
  UIGameplay* hud = Ui()->Find<UIGameplay>();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->IsOpen());
  EXPECT_EQ(hud->SpecialGunWeapon(), WeaponType::WormThumper);
  EXPECT_EQ(Scene()->System<eng::RenderSettings>().Sky(), eng::SkyType::Desert);

  // Settings during play show the menu button, which leads back to the main menu.
  Script("tap btnSetting\nexpect screens contains UISetting");
  UISetting* settings = Ui()->Find<UISetting>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->btnMenu->gameObject()->ActiveSelf());
  EXPECT_EQ(Ui()->OpenScreens().front(), "UISetting");
  Script("tap btnMenu\nexpect state == MainMenu\nexpect screens == UIMainMenu");
  EXPECT_FALSE(Ui()->IsOpened<UIGameplay>());
  EXPECT_EQ(AudioManager::Ins()->currentBGM.Get(), Track(BGMType::Menu));

  // From the main menu the settings screen hides its menu button; closing returns to the menu.
  Script("tap btnSetting\nexpect screens contains UISetting");
  EXPECT_FALSE(settings->btnMenu->gameObject()->ActiveSelf());
  Script("tap btnClose\nexpect screens == UIMainMenu");
}

}  // namespace
