// The cone of a shot (yaw and pitch inside the spread, never a roll about the aim) and the
// battle that the first shot of a fighting weapon starts outside Gameplay.
#include <cmath>
#include <string>

#include "characters/BattleManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "player/guns/FiringWeapon.h"
#include "player/rocket/RocketController.h"
#include "tests/player/PlayerTestScene.h"
#include "tests/player/projectiles/ShotWorld.h"

namespace {
using eng::ActionPhase;

class WeaponFireTest : public PlayerTestScene {
 protected:
  FiringWeapon* Equip(WeaponType type) {
    for (int i = 0; i < 180 && !character->CanChangeWeapon(); ++i) Frames(1);
    EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(type);
    SettleEquip();
    Frames(2);
    return dynamic_cast<FiringWeapon*>(character->GetEquippedWeapon());
  }
};

float Wrap180(float deg) {
  deg = std::fmod(deg + 180.f, 360.f);
  if (deg < 0) deg += 360.f;
  return deg - 180.f;
}
}  // namespace

// Many shotgun pellets from cameras turned every way: relative to the camera, each pellet's
// rotation has no roll, and its yaw and pitch lie inside spread × multiplier; the cone is used
// (pellets do spread), and a smaller multiplier narrows it.
TEST_F(WeaponFireTest, SpreadTurnsYawAndPitchWithinTheConeAndNeverRolls) {
  Frames(2);
  FiringWeapon* w = Equip(WeaponType::Shotgun01);
  ASSERT_NE(w, nullptr);
  eng::Camera* cam = w->AimCamera();
  ASSERT_NE(cam, nullptr);
  const eng::Vec3 cameraAngles[] = {{0, 0, 0}, {-30, 45, 0}, {20, -120, 10}, {80, 200, -35}};
  for (float multiplier : {1.f, 0.25f}) {
    for (const eng::Vec3& angles : cameraAngles) {
      SCOPED_TRACE(testing::Message() << "camera " << angles.x << "," << angles.y << "," << angles.z << " x" << multiplier);
      cam->transform().SetEulerAngles(angles);
      const eng::Quat camRot = cam->transform().Rotation();
      float widest = 0;
      int pellets = 0;
      for (int shot = 0; shot < 25; ++shot) {
        w->FillAmmunition(0);
        w->Fire(multiplier);
        for (const auto& h : w->LastShots()) {
          eng::GameObject* go = h.Get();
          ASSERT_NE(go, nullptr);
          eng::Vec3 rel = eng::EulerFromQuat(glm::inverse(camRot) * go->transform().Rotation());
          float pitch = Wrap180(rel.x), yaw = Wrap180(rel.y), roll = Wrap180(rel.z);
          EXPECT_NEAR(roll, 0.f, 1e-2f);
          EXPECT_LE(std::hypot(pitch, yaw), w->spread * multiplier + 1e-2f);
          widest = std::max(widest, std::hypot(pitch, yaw));
          ++pellets;
        }
        for (const auto& h : w->LastShots())
          if (eng::GameObject* go = h.Get()) scene.DestroyImmediate(go);
      }
      EXPECT_EQ(pellets, 25 * w->shotCount);
      EXPECT_GT(widest, w->spread * multiplier * 0.5f) << "the pellets do spread";
    }
  }
}

// The first shot outside Gameplay starts the battle for the fighting weapons when an enemy or,
// failing that, a neutral is listed; the spawn gun never does, and with no enemy and no neutral
// nothing changes.
TEST_F(WeaponFireTest, FirstShotStartsTheBattleOnlyForFightingWeaponsWithSomeoneToFight) {
  auto* bm = scene.CreateGameObject("BattleManager")->AddComponent<BattleManager>();
  ASSERT_EQ(BattleManager::Ins(), bm);
  struct Case {
    WeaponType weapon;
    CharacterParty listed;
    bool starts;
  } cases[] = {
      {WeaponType::Handgun01, CharacterParty::Enemy, true},  {WeaponType::AR01, CharacterParty::Neutral, true},
      {WeaponType::Crowbar, CharacterParty::Neutral, true},  {WeaponType::Stinger, CharacterParty::Enemy, true},
      {WeaponType::SpawnGun, CharacterParty::Enemy, false},  {WeaponType::ToolGun, CharacterParty::Neutral, false},
      {WeaponType::Handgun01, CharacterParty::Ally, false},  {WeaponType::Crowbar, CharacterParty::NonTarget, false},
  };
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << eng::EnumLabel(c.weapon) << " with " << eng::EnumLabel(c.listed));
    GameManager::ChangeState(GameState::Editor);
    FiringWeapon* w = Equip(c.weapon);
    ASSERT_NE(w, nullptr);
    eng::GameObject* other = scene.CreateGameObject("Other");
    other->transform().SetPosition({30, 0, 30});
    auto* t = other->AddComponent<DummyTarget>();
    t->party = c.listed;
    bm->AddCharacter(t);
    w->FillAmmunition(0);
    w->Fire(1.f);
    EXPECT_EQ(GameManager::IsState(GameState::Gameplay), c.starts);
    for (const auto& h : w->LastShots())
      if (eng::GameObject* go = h.Get())
        if (auto* rc = go->GetComponent<RocketController>()) rc->Explosion();
    bm->allies.clear(), bm->enemies.clear(), bm->neutrals.clear();
    scene.DestroyImmediate(other);
    Frames(2);
  }
}
