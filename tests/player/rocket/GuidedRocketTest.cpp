// The guided rocket fired by the Stinger from a sandbox body: announced with OnFiringRocket,
// flying along its nose and turned by the look drag, and blowing up once, by its life time or
// on contact, with OnRocketExploded and the full damage to targets in range.
#include <any>

#include "engine/core/Transform.h"
#include "player/guns/FiringWeapon.h"
#include "player/rocket/RocketController.h"
#include "tests/player/PlayerTestScene.h"
#include "tests/player/projectiles/ShotWorld.h"

namespace {
using eng::ActionPhase;

class GuidedRocketTest : public PlayerTestScene {
 protected:
  /// Fires the Stinger once; the rocket, or null.
  eng::GameObject* FireRocket() {
    for (int i = 0; i < 180 && !character->CanChangeWeapon(); ++i) Frames(1);
    EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::Stinger);
    SettleEquip();
    Seconds(2.1f);  // past the Stinger's 2 s between shots
    character->OnTryFire(ActionPhase::Started);
    character->OnTryFire(ActionPhase::Performed);
    character->OnTryFire(ActionPhase::Canceled);
    auto* w = dynamic_cast<FiringWeapon*>(character->GetEquippedWeapon());
    if (!w || w->LastShots().empty()) return nullptr;
    return w->LastShots().front().Get();
  }
};
}  // namespace

TEST_F(GuidedRocketTest, FliesSteersByLookAndGoesOffAtTheEndOfItsLife) {
  auto& fired = Record(EventID::OnFiringRocket);
  auto& exploded = Record(EventID::OnRocketExploded);
  Frames(2);
  eng::GameObject* rocket = FireRocket();
  ASSERT_NE(rocket, nullptr);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(std::any_cast<eng::GameObject*>(fired[0]), rocket);
  auto* rc = rocket->GetComponent<RocketController>();
  ASSERT_NE(rc, nullptr);
  EXPECT_TRUE(rc->HasInput()) << "steered by the player's look until the HUD gives it a drag pad";
  rc->lifeTime = 1.5f;  // read when its first frame starts
  eng::Handle<eng::GameObject> h(rocket);

  const eng::Vec3 start = rocket->transform().Position();
  Seconds(0.5f);
  const eng::Vec3 straight = rocket->transform().Position() - start;
  EXPECT_NEAR(glm::length(straight), rc->moveSpeed * 0.5f, 1.f) << "flies at moveSpeed";
  EXPECT_GT(straight.z, 0.9f * glm::length(straight)) << "along its nose, the aim of the shot";
  // Dragging right turns it right (positive yaw) by drag × time × rotateSpeed; letting go
  // keeps the heading.
  const float yaw0 = rocket->transform().EulerAngles().y;
  for (int i = 0; i < 30; ++i) {
    character->OnLook({20, 0});
    Frames(1);
  }
  character->OnLook({0, 0});
  const float yaw = rocket->transform().EulerAngles().y;
  EXPECT_NEAR(yaw - yaw0, 20.f * 0.5f * rc->rotateSpeed, 3.f);
  EXPECT_GT(rocket->transform().Forward().x, 0.5f);
  Frames(5);
  EXPECT_NEAR(rocket->transform().EulerAngles().y, yaw, 0.01f);
  EXPECT_TRUE(exploded.empty());

  Seconds(0.6f);  // past its 1.5 s of life
  EXPECT_TRUE(rc->isExploded);
  EXPECT_EQ(exploded.size(), 1u);
  rc->Explosion();  // the detonate button after the blast does nothing
  EXPECT_EQ(exploded.size(), 1u);
  Seconds(2.6f);
  EXPECT_FALSE(h.Get()) << "removed destroyDelay after the blast";
}

TEST_F(GuidedRocketTest, ContactBlowsItUpOnceAndDamagesTargetsInRange) {
  auto& exploded = Record(EventID::OnRocketExploded);
  Box("Wall", {0, 1.5f, 9}, {10, 10, 0.5f});
  auto place = [&](const char* name, eng::Vec3 at) {
    eng::GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(at);
    go->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(0.4f));
    return go->AddComponent<DummyTarget>();
  };
  Frames(2);
  eng::GameObject* rocket = FireRocket();
  ASSERT_NE(rocket, nullptr);
  auto* rc = rocket->GetComponent<RocketController>();
  // Targets measured from where the rocket will strike the wall, straight ahead of the eyes.
  const eng::Vec3 strike(rocket->transform().Position().x, rocket->transform().Position().y, 8.7f);
  DummyTarget* inRange = place("Near", strike + eng::Vec3(3.f, 0, -1.f));
  DummyTarget* outOfRange = place("Far", strike + eng::Vec3(-6.5f, 0, -1.f));
  Seconds(1.5f);
  ASSERT_TRUE(rc->isExploded) << "the wall set it off";
  EXPECT_LT(rocket->transform().Position().z, 9.f) << "it went off at the wall, not through it";
  EXPECT_EQ(exploded.size(), 1u);
  EXPECT_EQ(inRange->total, 225);
  EXPECT_EQ(inRange->hits, 1);
  EXPECT_EQ(outOfRange->hits, 0);
  EventDispatcher::Ins()->Post<EventID::OnPlayerDead>(PlayerDeathData{});
  EXPECT_EQ(exploded.size(), 1u) << "a later trigger does nothing";
}
