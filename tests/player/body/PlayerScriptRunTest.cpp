// The player's script commands on the booted game with the sandbox body placed on a map.
#include <string>

#include "core/game/GameManager.h"
#include "core/level/MapArrival.h"
#include "core/level/MapType.h"
#include "player/motion/CameraLook.h"
#include "tests/support/GameFixture.h"

using PlayerScriptRunTest = GameFixture;

TEST_F(PlayerScriptRunTest, LookAndThePlayerQueriesOnAMap) {
  BootToMainMenu();
  ASSERT_TRUE(MapArrival::StartOnMap(MapType::FlatGrass));
  Frames(10);
  eng::GameObject* body = GameManager::Ins()->player.Get();
  ASSERT_NE(body, nullptr);
  auto* look = body->GetComponent<CameraLook>();
  ASSERT_NE(look, nullptr);
  const float yaw0 = look->Yaw();
  std::string out;
  int status = RunScript(
      "look 90 0\n"
      "frames 2\n"
      "expect player.hp == 100\n"
      "expect player.alive == true\n"
      "expect player.weapon == SpawnGun\n",
      &out);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NEAR(look->Yaw() - yaw0, 90.f, 1e-3f);
  EXPECT_NEAR(body->transform().Forward().x, std::sin(glm::radians(yaw0 + 90.f)), 1e-3f);
  // A failing expectation fails the run, and a malformed look is an error.
  EXPECT_NE(RunScript("expect player.weapon == Crowbar\n", &out), 0);
  EXPECT_NE(RunScript("look ninety 0\n", &out), 0);
}
