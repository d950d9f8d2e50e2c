// Bullets and the grenade in a real physics world: no tunnelling at 400 units/s, no hits on
// the shooter, rounded damage and a push on impact, and a blast that damages each target once.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "player/projectiles/GrenadeScript.h"
#include "player/projectiles/Projectile.h"
#include "player/projectiles/ProjectileTemplates.h"
#include "tests/player/projectiles/ShotWorld.h"

namespace {
using PT = ShotWorld;
const eng::Quat kAlongZ(1, 0, 0, 0);
}  // namespace

// A 5 cm sphere at 400 units/s moves 8 units per step: a 0.1-unit wall in its path must stop
// it, and without the wall the same shot reaches the target (so the setup can fail).
TEST_F(PT, FastBulletStopsAtThinWallAndSparesTargetBehind) {
  for (bool wall : {true, false}) {
    SCOPED_TRACE(wall ? "with wall" : "without wall");
    eng::GameObject* w = wall ? Box("Wall", {0, 1, 10}, {4, 4, 0.1f}) : nullptr;
    DummyTarget* target = Target("Target", {0, 1, 30}, {2, 2, 2});
    eng::GameObject* shot = ProjectileTemplates::FireProjectile(scene, *ProjectileTemplates::Bullet(), {0, 1, 0},
                                                                kAlongZ, 400.f, 60.f);
    ASSERT_NE(shot, nullptr);
    eng::Handle<eng::GameObject> h(shot);
    Seconds(0.5f);
    EXPECT_EQ(target->hits, wall ? 0 : 1);
    EXPECT_FALSE(h.Get()) << "a bullet that struck something is removed";
    scene.DestroyImmediate(target->gameObject());
    if (w) scene.DestroyImmediate(w);
    Frames(1);
  }
}

TEST_F(PT, ShooterIsNeverHitByItsOwnBullet) {
  // The bullet starts inside the shooter's box, as a muzzle inside a body does.
  DummyTarget* shooter = Target("Shooter", {0, 1, 0}, {1, 2, 1});
  DummyTarget* target = Target("Target", {0, 1, 8}, {2, 2, 1});
  std::vector<eng::Collider*> owners{shooter->GetComponent<eng::Collider>()};
  ProjectileTemplates::FireProjectile(scene, *ProjectileTemplates::Bullet(), {0, 1, 0}, kAlongZ, 400.f, 30.f, owners);
  Seconds(0.3f);
  EXPECT_EQ(shooter->hits, 0);
  ASSERT_EQ(target->hits, 1);
  EXPECT_EQ(target->total, 30);
}

// Damage is rounded half to even, dealt once, and the impact pushes a free body along the shot.
TEST_F(PT, ImpactDealsRoundedDamageOnceAndPushes) {
  struct Case {
    float damage;
    int dealt;
  } cases[] = {{60.5f, 60}, {61.5f, 62}, {59.49f, 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    DummyTarget* target = Target("Crate", {0, 1, 6}, {1, 1, 1}, true);
    eng::Rigidbody* rb = target->GetComponent<eng::Rigidbody>();
    rb->SetMass(0.1f);
    ProjectileTemplates::FireProjectile(scene, *ProjectileTemplates::Bullet(), {0, 1, 0}, kAlongZ, 400.f, c.damage);
    Seconds(0.2f);
    ASSERT_EQ(target->hits, 1);
    EXPECT_EQ(target->total, c.dealt);
    EXPECT_GT(rb->Velocity().z, 0.1f);
    scene.DestroyImmediate(target->gameObject());
    Frames(1);
  }
}

// The grenade's blast: a target with two colliders in range is damaged once; bodies are pushed
// harder near the centre; a "Player"-tagged body is neither damaged nor pushed.
TEST_F(PT, GrenadeBlastDamagesEachTargetOnceAndPushesWithFalloff) {
  eng::Random::Seed(7);
  eng::GameObject* two = Box("TwoColliders", {2, 1, 0}, {1, 1, 1});
  eng::GameObject* part = scene.CreateGameObject("Part");
  part->transform().SetParent(&two->transform(), false);
  part->transform().SetLocalPosition({0, 1, 0});
  part->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(1));
  DummyTarget* twoTarget = two->AddComponent<DummyTarget>();
  DummyTarget* nearBody = Target("Near", {0, 1, 3}, {0.5f, 0.5f, 0.5f}, true);
  DummyTarget* farBody = Target("Far", {0, 1, 6}, {0.5f, 0.5f, 0.5f}, true);
  DummyTarget* player = Target("PlayerBody", {-2, 1, 0}, {0.5f, 0.5f, 0.5f}, true);
  player->gameObject()->SetTag("Player");

  eng::GameObject* g = scene.Instantiate(*ProjectileTemplates::Grenade(), {0, 0.2f, 0}, kAlongZ);
  auto* grenade = g->GetComponent<GrenadeScript>();
  grenade->radius = 8.f;
  grenade->damage = 40.f;
  grenade->Explode();
  Frames(2);

  EXPECT_EQ(twoTarget->hits, 1) << "two colliders of one target inside one blast";
  EXPECT_EQ(twoTarget->total, 40);
  float nearSpeed = glm::length(nearBody->GetComponent<eng::Rigidbody>()->Velocity());
  float farSpeed = glm::length(farBody->GetComponent<eng::Rigidbody>()->Velocity());
  EXPECT_GT(farSpeed, 0.f);
  EXPECT_GT(nearSpeed, farSpeed);
  EXPECT_EQ(player->hits, 0);
  EXPECT_FLOAT_EQ(glm::length(player->GetComponent<eng::Rigidbody>()->Velocity()), 0.f);
}
