// The sandbox body carries the physics gun and the spawn gun's look, and built alone (a test
// or a tool, no screens) running them never makes a screen manager: one made on the side would
// bring a HUD whose weapon logic then steers the body (an emptied firearm swapped to the crowbar
// instead of waiting for its reload).
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "player/guns/FiringWeapon.h"
#include "sandbox/physgun/ObjectMover.h"
#include "sandbox/physgun/PhysicsGunInput.h"
#include "sandbox/spawn/LaserGun.h"
#include "sandbox/spawn/SpawnGun.h"
#include "tests/player/PlayerTestScene.h"

using BodyWithoutScreensTest = PlayerTestScene;

TEST_F(BodyWithoutScreensTest, CarriesBothGunsAndMakesNoScreens) {
  ASSERT_NE(body->GetComponent<ObjectMover>(), nullptr);
  ASSERT_NE(body->GetComponent<PhysicsGunInput>(), nullptr);
  auto* gun = dynamic_cast<FiringWeapon*>(inventory->GetWeapon(WeaponType::SpawnGun));
  ASSERT_NE(gun, nullptr);
  LaserGun* laser = gun->gameObject()->GetComponent<LaserGun>();
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(gun->beam.Get(), laser);
  EXPECT_NE(gun->gameObject()->GetComponent<SpawnGun>(), nullptr);

  // Start of the laser (fire point to the HUD), the move-button hook each frame, a weapon
  // change (the move button follows the spawn gun) and a grab attempt with nothing in view.
  Frames(5);
  EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::AR01);
  SettleEquip();
  EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::SpawnGun);
  SettleEquip();
  body->GetComponent<ObjectMover>()->OnStartMove(eng::ActionPhase::Started);
  body->GetComponent<ObjectMover>()->OnStartMove(eng::ActionPhase::Canceled);
  Frames(5);
  EXPECT_FALSE(UIManager::Exists());
  EXPECT_EQ(scene.FindObjectOfType<UIGameplay>(), nullptr);
}
