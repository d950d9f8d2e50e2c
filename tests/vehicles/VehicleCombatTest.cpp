// Damage, death and removal of vehicles, the driver put out by every way a vehicle can go,
// the tank's mounted cannon held from the HUD, and enemies attacking the driven vehicle.
#include <gtest/gtest.h>

#include <functional>

#include "characters/BattleManager.h"
#include "characters/ShooterCharacter.h"
#include "core/level/LevelLoader.h"
#include "engine/physics/Rigidbody.h"
#include "core/types/BasePlayer.h"
#include "engine/core/SceneManager.h"
#include "tests/vehicles/VehicleGame.h"
#include "vehicles/AttackableVehicle.h"
#include "vehicles/CannonAttackHandler.h"

namespace {

// Adds two probes to the booted-game fixture: one reads the level's registry, the other the
// driving flags of the vehicles in the scene, so a test can check the two independently of what
// the HUD shows.
class VehicleCombatTest : public VehicleGame {
 protected:
  // Returns a count rather than a yes or no, so a vehicle listed twice gives 2 and fails a check
  // for 1. The address alone is compared with the list's entries.
  int Registered(const Vehicle* v) {
    int n = 0;
    for (ISpawnable* s : LevelManager::Ins()->Loader()->SpawnedObjects()) n += s == v ? 1 : 0;
    return n;
  }
  static bool VehicleHudLink_None();
};

// Looks at each vehicle's isDriving flag in the active scene, not at the HUD. A scene without
// vehicles also gives true.
bool VehicleCombatTest::VehicleHudLink_None() {
  eng::Scene* s = eng::SceneManager::ActiveScene();
  for (Vehicle* v : s->FindObjectsOfType<Vehicle>())
    if (v->isDriving) return false;
  return true;
}

}  // namespace

TEST_F(VehicleCombatTest, DrivenTankShotPastZeroStopsAtZeroPutsTheDriverOutAndLeavesTheRegistry) {
  ASSERT_NE(EnterMap(), nullptr);
  Vehicle* tank = PlaceAhead(SpawnItemType::T72, 6.f);
  ASSERT_NE(tank, nullptr);
  Seconds(1);
  Run("tap btnDrive\nexpect vehicle == T72\nexpect visible tankUI == true");
  EXPECT_EQ(Registered(tank), 1);
  // The handle is taken while the tank lives. The raw pointer is last used before the frames that
  // destroy the tank; after them the handle is what tells that it is gone.
  eng::Handle<Vehicle> h(tank);
  // Copied by value before the damage, because the exit point belongs to the tank that is about to
  // go.
  const eng::Vec3 exitAt = tank->ExitPoint()->Position();
  // Leaves exactly 10 points, so the next hit of 500 goes to 10 - 500 = -490: the log shows that
  // number while CurrentHp reads 0.
  tank->TakeDamage(tank->Hp() - 10);
  EXPECT_EQ(tank->CurrentHp(), 10);
  tank->TakeDamage(500);
  EXPECT_EQ(tank->CurrentHp(), 0);
  EXPECT_TRUE(tank->IsDead());
  tank->TakeDamage(50);
  EXPECT_EQ(tank->CurrentHp(), 0) << "damage after death is ignored";
  // Checked before any further frame runs: the registry entry goes within TakeDamage itself, while
  // the object's destruction may take until the frames below.
  EXPECT_EQ(Registered(tank), 0);
  EXPECT_TRUE(Body()->ActiveSelf());
  EXPECT_NEAR(Body()->transform().Position().x, exitAt.x, 0.3f);
  EXPECT_NEAR(Body()->transform().Position().z, exitAt.z, 0.3f);
  Run("expect vehicle == none\nexpect visible playerUI == true\nexpect visible tankUI == false");
  Frames(2);
  EXPECT_FALSE(h.Get()) << "destroyed";
  EXPECT_TRUE(LogHas(": take 500 damage, hp left: -490")) << "logged before it is held at 0";
}

TEST_F(VehicleCombatTest, HeldFireShootsAtOnceThenEveryCooldownAndStopsOnLeaving) {
  ASSERT_NE(EnterMap(), nullptr);
  auto* tank = dynamic_cast<AttackableVehicle*>(PlaceAhead(SpawnItemType::DesertTank, 6.f));
  ASSERT_NE(tank, nullptr);
  // The shot counter belongs to the cannon's handler, so the general attack handler has to be cast
  // to reach it.
  auto* cannon = dynamic_cast<CannonAttackHandler*>(tank->AttackHandler());
  ASSERT_NE(cannon, nullptr);
  Seconds(1);
  // Parked: the fire key does nothing.
  Run("key F down\nframes 3\nkey F up\nframes 2");
  EXPECT_EQ(cannon->shots, 0);
  Run("tap btnDrive\nexpect vehicle == DesertTank");
  Run("key F down\nframes 2");
  EXPECT_EQ(cannon->shots, 1) << "the first shot at once";
  Run("wait 1.4");
  // About 1.4 s after the first shot, just short of the 1.5 s cooldown; the next 0.2 s carries the
  // time past it.
  EXPECT_EQ(cannon->shots, 1);
  Run("wait 0.2");
  EXPECT_EQ(cannon->shots, 2) << "then once the 1.5 s cooldown has run out";
  Run("wait 1.5");
  EXPECT_EQ(cannon->shots, 3);
  // Leaving with the key still held: the trigger is released, the parked tank never fires.
  Run("tap btnExit\nwait 3.5");
  // The 3.5 s wait spans more than two cooldowns, so a trigger still held would have raised the
  // count.
  EXPECT_EQ(cannon->shots, 3);
  EXPECT_FALSE(tank->isAttacking);
  Run("key F up");
  // (F is the body's jetpack on foot: bring it back beside the tank.)
  Body()->transform().SetPosition(tank->ExitPoint()->Position());
  Seconds(1);
  // The HUD's fire button shoots too.
  Run("frames 2\nkey V press\nframes 2\nexpect vehicle == DesertTank\nhold btnTankFire 0.2");
  // One more than the 3 shots before leaving: a hold of 0.2 s is far shorter than the cooldown, so
  // it gives a single shot.
  EXPECT_EQ(cannon->shots, 4);
}

TEST_F(VehicleCombatTest, ClearingTheMapLoadingAndTheMenuWhileDrivingLeaveThePlayerOnFoot) {
  ASSERT_NE(EnterMap(), nullptr);
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"clear button", [this] { Run("tap btnClear"); }},
      {"battle clear", [] { BattleManager::Ins()->ClearAll(); }},
      {"level load", [] { LevelManager::Ins()->OnLoadLevel(MapType::FlatGrass, 0); }},
      {"restart", [] { LevelManager::Ins()->ResetLevel(0); }},
      {"back to the menu", [] { LevelManager::Ins()->OnBackToMainMenu(); }},
      {"remover", [this] {
         for (Vehicle* v : Scene()->FindObjectsOfType<Vehicle>())
           if (v->isDriving) LevelManager::Ins()->RemoveSpawnedObject(v, true);
       }},
  };
  // Each pass boards a newly placed jeep, so a way starts from a driven vehicle and not from what
  // the previous one left.
  for (const auto& way : ways) {
    SCOPED_TRACE(way.first);
    Vehicle* car = PlaceAhead(SpawnItemType::VehicleJeep, 4.f);
    ASSERT_NE(car, nullptr);
    Seconds(0.5f);
    Run("tap btnDrive\nexpect vehicle == VehicleJeep");
    way.second();
    Frames(2);
    EXPECT_TRUE(Body()->ActiveSelf());
    EXPECT_TRUE(VehicleHudLink_None());
    Run("expect vehicle == none\nexpect player.alive == true");
    if (GameManager::IsState(GameState::MainMenu)) break;
    Run("expect visible playerUI == true");
    LevelManager::Ins()->ClearAll();
    Frames(2);
    // Stand still somewhere open for the next way.
    Body()->transform().SetPosition({0, 0.2f, -20});
    Frames(2);
  }
}

TEST_F(VehicleCombatTest, EnemiesAttackTheDrivenVehicle) {
  ASSERT_NE(EnterMap(), nullptr);
  Vehicle* tank = PlaceAhead(SpawnItemType::T72, 6.f);
  ASSERT_NE(tank, nullptr);
  const eng::Template* tpl = eng::Templates::Find("EnemySoldier01");
  ASSERT_NE(tpl, nullptr);
  eng::Transform& body = Body()->transform();
  // The soldier stands 25 units ahead on the same line as the tank at 6, with the identity
  // rotation (w comes first). The spot is worked out while the body is still on foot.
  eng::GameObject* go = Scene()->Instantiate(*tpl, body.Position() + body.Forward() * 25.f, eng::Quat(1, 0, 0, 0));
  auto* enemy = go->GetComponent<ShooterCharacter>();
  ASSERT_NE(enemy, nullptr);
  BattleManager::Ins()->AddCharacter(enemy);
  Seconds(1);
  Run("tap btnDrive\nexpect vehicle == T72");
  ASSERT_TRUE(BattleManager::Ins()->TryStartBattle());
  // The cast yields the tank's ITargetable address, the same pointer type the battle manager
  // returns.
  EXPECT_EQ(BattleManager::Ins()->GetNearestTargetToAttack(enemy), static_cast<ITargetable*>(tank));
  // Waits for the first loss of health, for at most 600 frames; if none comes, the expectation
  // below fails instead of the loop hanging.
  for (int i = 0; i < 600 && tank->CurrentHp() == tank->Hp(); ++i) Frames(1);
  EXPECT_LT(tank->CurrentHp(), tank->Hp()) << "the enemy shot the tank";
  EXPECT_EQ(Body()->GetComponent<BasePlayer>()->currentHp, 100) << "the hidden body is not shot";
}

TEST_F(VehicleCombatTest, DraggingTheViewOrbitsTheCameraAndTheTurretFollows) {
  ASSERT_NE(EnterMap(), nullptr);
  Vehicle* tank = PlaceAhead(SpawnItemType::T72, 6.f);
  ASSERT_NE(tank, nullptr);
  Seconds(1);
  Run("tap btnDrive\nexpect vehicle == T72");
  eng::Transform* turret = tank->transform().Find("Turret");
  ASSERT_NE(turret, nullptr);
  const float yawBefore = eng::WrapAngle(turret->LocalEulerAngles().y);
  // A drag to the right across the free middle of the screen, held there a moment.
  Run("drag 700 300 1300 300 0.8\nwait 0.1");
  // The camera's yaw is in world space, so the hull's yaw is taken off to compare it with the
  // turret's local yaw. Wrapping keeps the difference right across the 0/360 seam: 10 - 350 = -340
  // becomes 20.
  const float camYaw = eng::WrapAngle(tank->driveCamera->transform().EulerAngles().y - tank->transform().EulerAngles().y);
  EXPECT_GT(camYaw, 20.f) << "the camera orbits to the right";
  const float yawAfter = eng::WrapAngle(turret->LocalEulerAngles().y);
  EXPECT_GT(yawAfter - yawBefore, 5.f) << "the turret turns after the camera";
  // The turret turns about its own vertical axis alone; pitch and roll stay at zero however the
  // camera is tilted by the drag.
  EXPECT_NEAR(turret->LocalEulerAngles().x, 0, 1e-3f);
  EXPECT_NEAR(turret->LocalEulerAngles().z, 0, 1e-3f);
}
