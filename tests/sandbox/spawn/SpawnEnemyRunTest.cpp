// The whole spawn path in the booted game: a map, the spawn menu, an enemy chosen, the spawn
// gun fired at the ground, the enemy placed and registered.
#include <string>

#include "core/level/MapArrival.h"
#include "core/level/MapType.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "sandbox/spawn/PopupEditor.h"
#include "tests/support/GameFixture.h"

using SpawnEnemyRunTest = GameFixture;

TEST_F(SpawnEnemyRunTest, ChosenEnemyIsPlacedWhereTheSpawnGunHitsTheGround) {
  BootToMainMenu();
  ASSERT_TRUE(MapArrival::StartOnMap(MapType::FlatGrass));
  Frames(10);
  std::string out;
  UIGameplay* hud = UIManager::Ins()->Find<UIGameplay>();
  ASSERT_NE(hud, nullptr);
  if (eng::GameObject* notice = hud->bombNotice.Get(); notice && notice->ActiveInHierarchy()) {
    ASSERT_EQ(RunScript("tap btnBombNoticeNo\nframes 2\n", &out), 0) << out;
  }
  // What the HUD's editor button does.
  ASSERT_NE(UIManager::Ins()->OpenUI<PopupEditor>(), nullptr);
  int status = RunScript(
      "frames 2\n"
      "expect screens contains PopupEditor\n"
      "tap Enemies\n"
      "frames 2\n"
      "tap EnemySoldier01\n"
      "frames 2\n"
      "tap btnClose\n"
      "frames 2\n"
      "expect screens !contains PopupEditor\n"
      "expect player.weapon == SpawnGun\n"
      "expect registry == 0\n"
      "look 0 40\n"
      "frames 2\n"
      "hold btnFire 0.1\n"
      "frames 5\n"
      "expect registry == 1\n"
      "expect count EnemySoldier01 == 1\n",
      &out);
  EXPECT_EQ(status, 0) << out;
}
