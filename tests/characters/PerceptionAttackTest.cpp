// The vision sensor and the attack handlers, through real physics queries and triggers.
#include <cmath>

#include "CharacterWorld.h"
#include "characters/AISensor.h"
#include "characters/CharacterAimingLaser.h"
#include "characters/LaserAttackHandler.h"
#include "characters/MeleeAttackHandler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/Template.h"
#include "characters/AOERangedAttackHandler.h"
#include "characters/RangedAttackHandler.h"
#include "engine/nav/NavMeshAgent.h"

namespace {
// Adds a box-shaped body on a chosen layer. The layer decides whether the sensor takes it for a
// target or for an obstacle.
eng::GameObject* Box(eng::Scene& s, const std::string& name, const eng::Vec3& at, int layer, const eng::Vec3& size = eng::Vec3(1)) {
  eng::GameObject* go = s.CreateGameObject(name);
  go->SetLayer(layer);
  go->transform().SetPosition(at);
  go->AddComponent<eng::BoxCollider>(eng::Vec3(0), size);
  return go;
}
// Gives a point at a distance and an angle from +z towards +x, at height 1 to match the eye: 0
// degrees is straight ahead, 90 is along +x.
eng::Vec3 AtAngle(float deg, float dist) {
  return {dist * std::sin(glm::radians(deg)), 1, dist * std::cos(glm::radians(deg))};
}
}  // namespace

TEST_F(CharacterWorld, SensorSeesInsideTheConeAndNotThroughWalls) {
  const int target = eng::Layers::Define("SensorTarget");
  const int wall = eng::Layers::Define("Wall");
  eng::GameObject* eye = S().CreateGameObject("Eye");
  eye->transform().SetPosition({0, 1, 0});
  auto* sensor = eye->AddComponent<AISensor>();
  sensor->viewRadius = 20;
  // The angle is the full width of the cone, 45 degrees to each side. The box at 44 is therefore
  // seen, while the one at 46 is not, although it is nearer.
  sensor->viewAngle = 90;
  sensor->targetMask = eng::Layers::Bit(target);
  sensor->obstacleMask = eng::Layers::Bit(wall);
  eng::GameObject* in = Box(S(), "In44", AtAngle(44, 6), target, eng::Vec3(0.2f));
  Box(S(), "Out46", AtAngle(46, 5), target, eng::Vec3(0.2f));
  Box(S(), "Behind", {0, 1, -3}, target, eng::Vec3(0.2f));
  Frames(1);
  ASSERT_EQ(sensor->FindVisibleTargets(), &in->transform());
  EXPECT_EQ(sensor->Objects.size(), 1u);

  // Straight ahead at distance 3, this box beats the one at distance 6.
  eng::GameObject* hidden = Box(S(), "Hidden", {0, 1, 3}, target, eng::Vec3(0.2f));
  Frames(1);
  EXPECT_EQ(sensor->FindVisibleTargets(), &hidden->transform()) << "nearest visible wins";
  // Half a unit wide to each side, the wall covers the box right behind it. The line to the box at
  // 44 degrees passes about 1.45 units to the side at that depth, so that box stays visible.
  Box(S(), "Wall", {0, 1, 1.5f}, wall, {1, 3, 0.2f});
  Frames(1);
  EXPECT_EQ(sensor->FindVisibleTargets(), &in->transform()) << "the wall hides the close one";

  // The periodic scan: no result before its first period.
  sensor->DetectTarget();
  // Nothing after 5 frames and a result after 11: the first scan falls between the two.
  Frames(5);
  EXPECT_EQ(sensor->NearestTarget(), nullptr);
  Frames(6);
  EXPECT_EQ(sensor->NearestTarget(), &in->transform());
}

TEST_F(CharacterWorld, RangedHandlerCyclesFirePointsAndHitsWithRays) {
  GameManager::ChangeState(GameState::Editor);
  Figures(SpawnItemType::EnemySoldier01, 1000, 10);
  ShooterCharacter* gunner = Place(SpawnItemType::AllyGunner02, CharacterParty::Ally, {0, 0, 0}, "Gunner");
  ShooterCharacter* target = Place(SpawnItemType::EnemySoldier01, CharacterParty::Enemy, {0, 0, 6}, "Target");
  Frames(1);
  auto* handler = dynamic_cast<RangedAttackHandler*>(gunner->AttackHandler());
  ASSERT_NE(handler, nullptr);
  ASSERT_EQ(handler->firePoints.size(), 3u);
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    // The index is read before the shot because Attack moves it on. With three fire points the
    // fourth shot starts again at 0.
    order.push_back(handler->currentFirePointIndex);
    handler->Attack(target, 7);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
  // Four shots take 28, leaving 972, so it is the damage passed to Attack that is dealt.
  EXPECT_EQ(target->currentHp, 1000 - 4 * 7);
  EXPECT_EQ(CountLog("shoot: Target"), 4);
  EXPECT_EQ(gunner->currentHp, gunner->Hp()) << "shots never hit the shooter";

  // With no fire points left, Attack must log and return without dealing damage or indexing into
  // the empty list.
  handler->firePoints.clear();
  handler->Attack(target, 7);
  EXPECT_EQ(CountLog("No fire points assigned!"), 1);
  EXPECT_EQ(target->currentHp, 1000 - 4 * 7);
}

// A melee swing lands after its delay on a target still within reach; one that walked off, a
// swing whose attacker died meanwhile and a disabled handler's swings are never dealt.
TEST_F(CharacterWorld, MeleeHitLandsAfterTheDelayOnlyWithinReachOfALivingAttacker) {
  GameManager::ChangeState(GameState::Editor);
  Figures(SpawnItemType::AllySoldier01, 500, 10);
  ShooterCharacter* knife = Place(SpawnItemType::EnemyKnifeman01, CharacterParty::Enemy, {0, 0, 0}, "Knife");
  ShooterCharacter* victim = Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {0, 0, 1}, "Victim");
  auto* melee = dynamic_cast<MeleeAttackHandler*>(knife->AttackHandler());
  ASSERT_NE(melee, nullptr);
  melee->Attack(victim, 25);
  // No damage at 0.3 s and 25 by 0.5 s brackets the delay of the swing.
  Seconds(0.3f);
  EXPECT_EQ(victim->currentHp, 500);
  Seconds(0.2f);
  EXPECT_EQ(victim->currentHp, 475) << "within reach: hit after the delay";
  melee->Attack(victim, 25);
  // The warp happens after the swing has begun, so this passes only if reach is measured when the
  // hit lands, not when the attack starts.
  victim->agent->Warp({0, 0, 30});
  Seconds(0.6f);
  EXPECT_EQ(victim->currentHp, 475) << "walked away during the swing";
  victim->agent->Warp({0, 0, 1});
  Seconds(0.1f);
  melee->Attack(victim, 25);
  knife->OnSuicide();
  Seconds(0.6f);
  EXPECT_EQ(victim->currentHp, 475) << "a dead attacker's swing is not dealt";
  // Brings the attacker back to life, so that the last case tests disabling alone; a dead attacker
  // would miss anyway.
  knife->InitCharacter();
  melee->Attack(victim, 25);
  melee->SetEnabled(false);
  Seconds(1);
  EXPECT_EQ(victim->currentHp, 475) << "disabling cancels pending hits";
}

// The range set: a target leaving is dropped whatever its party has become; a change of party
// (the virus among them) empties the set.
TEST_F(CharacterWorld, RangeSetDropsLeaversOfAnyPartyAndEmptiesOnAPartyChange) {
  ShooterCharacter* guard = Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {0, 0, 0}, "Guard");
  ShooterCharacter* foe = Place(SpawnItemType::EnemySoldier01, CharacterParty::Enemy, {0, 0, 3}, "Foe");
  Frames(3);
  ASSERT_TRUE(guard->IsHavingEnemyInRange()) << "the foe entered the range";
  // The party changes before the foe leaves. If leavers were filtered by hostility, this one would
  // be skipped on the way out and stay in the set for good.
  foe->SetParty(CharacterParty::Ally);
  foe->agent->Warp({0, 0, 25});
  Frames(20);
  EXPECT_FALSE(guard->IsHavingEnemyInRange()) << "left the range, though now of the guard's party";
  // The foe turns hostile again before it returns, since only then does it enter the guard's set
  // anew.
  foe->SetParty(CharacterParty::Enemy);
  foe->agent->Warp({0, 0, 3});
  Frames(3);
  ASSERT_TRUE(guard->IsHavingEnemyInRange());
  // The foe has not moved, so it is the guard's own change of party that must empty the set, not a
  // trigger exit.
  guard->OnVirus();
  EXPECT_FALSE(guard->IsHavingEnemyInRange()) << "the virus changed its side: the set is empty";
}

// The area shell leaves the cannon along the barrel.
TEST_F(CharacterWorld, AreaShellIsLaunchedAlongTheCannon) {
  // Gravity is off so that the shell still has its launch direction when its velocity is read
  // three frames later.
  const eng::Template* shellTpl = eng::Templates::Add("TestShell", [](eng::GameObject& root, const eng::Template&) {
    root.AddComponent<eng::SphereCollider>(0.1f);
    root.AddComponent<eng::Rigidbody>()->SetUseGravity(false);
  });
  eng::GameObject* gun = S().CreateGameObject("Gun");
  gun->transform().SetPosition({0, 2, 0});
  eng::GameObject* barrel = S().CreateGameObject("Barrel", &gun->transform());
  // Turns the barrel a quarter turn away from the gun. A shell fired along the gun's own forward
  // would have almost no speed along the barrel and fail the check.
  barrel->transform().SetRotation(eng::QuatFromEuler({0, 90, 0}));
  auto* aoe = gun->AddComponent<AOERangedAttackHandler>();
  aoe->bulletTemplate = shellTpl;
  aoe->cannon = barrel;
  aoe->bulletPosition = barrel;
  aoe->Attack(0);
  eng::GameObject* shell = aoe->lastShell.Get();
  ASSERT_NE(shell, nullptr);
  Frames(3);
  eng::Vec3 v = shell->GetComponent<eng::Rigidbody>()->Velocity();
  // The dot product with the unit forward is the speed along the barrel; 0.9 leaves room for small
  // losses.
  EXPECT_GT(glm::dot(v, barrel->transform().Forward()), 0.9f * aoe->launchSpeed);
}

TEST_F(CharacterWorld, LaserBeamDamagesEveryFifthFrameUntilStopped) {
  GameManager::ChangeState(GameState::Editor);
  Figures(SpawnItemType::AllySoldier01, 1000, 10);
  ShooterCharacter* robot = Place(SpawnItemType::EnemyRobot01, CharacterParty::Enemy, {0, 0, 0}, "Robot");
  ShooterCharacter* victim = Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {0, 0, 5}, "Victim");
  Frames(1);
  auto* laser = dynamic_cast<LaserAttackHandler*>(robot->AttackHandler());
  ASSERT_NE(laser, nullptr);
  // The 999 passed here plays no part in the result: the beam deals 1 point every fifth frame, so
  // 50 frames cost 10.
  laser->Attack(victim, 999);
  EXPECT_TRUE(laser->laser->IsFiring());
  Frames(50);
  EXPECT_EQ(1000 - victim->currentHp, 10);
  laser->StopAttack();
  EXPECT_FALSE(laser->laser->IsFiring());
  // Twenty more frames would cost another 4 points if the beam were still on.
  Frames(20);
  EXPECT_EQ(1000 - victim->currentHp, 10);
}
