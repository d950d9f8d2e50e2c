// Bombs in a real physics world: shot down, chain reactions, and the bomb-impact switch.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "player/bombs/Bomb.h"
#include "player/projectiles/ProjectileTemplates.h"
#include "tests/player/projectiles/ShotWorld.h"

namespace {
// Adds a bomb maker to the shot world. The bombs differ only in name, place and health, so the
// tests can work out damage from one radius and one damage value.
class BombTest : public ShotWorld {
 protected:
  Bomb* MakeBomb(const char* name, eng::Vec3 at, int hp = 30) {
    eng::GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(at);
    go->AddComponent<eng::MeshRenderer>(eng::Mesh::Box(eng::Vec3(0.5f)), std::make_shared<eng::Material>(eng::Color::White()));
    go->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(0.5f));
    // Without gravity the bomb stays at its height until something pushes it, which keeps the
    // distances in the tests exact.
    go->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
    Bomb* b = go->AddComponent<Bomb>();
    b->stat = BombStat{6.f, hp, 100, 50.f};
    return b;
  }
};
}  // namespace

TEST_F(BombTest, ShotDownBombSetsOffItsNeighbourOnce) {
  auto& dead = Record(EventID::OnCharacterDead);
  Bomb* first = MakeBomb("First", {0, 1, 6});
  Bomb* second = MakeBomb("Second", {1.5f, 1, 6});
  DummyTarget* target = Target("Target", {0, 1, 8});
  Frames(1);
  ProjectileTemplates::FireProjectile(scene, *ProjectileTemplates::Bullet(), {0, 1, 0}, eng::Quat(1, 0, 0, 0), 400.f, 60.f);
  Frames(10);
  EXPECT_TRUE(first->HasExploded());
  EXPECT_TRUE(second->HasExploded());
  EXPECT_EQ(dead.size(), 2u) << "each bomb posts its death once";
  EXPECT_EQ(target->hits, 2) << "one hit per blast";
  for (int d : target->damages) EXPECT_LT(d, 100);
}

// The player stands 2 from the bomb, well inside the radius. With the switch off, the blast must
// neither hurt nor push it; with the switch on, it does both.
TEST_F(BombTest, BombImpactSwitchSparesThePlayer) {
  for (bool impact : {false, true}) {
    SCOPED_TRACE(impact);
    GameManager::IsBombImpact = impact;
    DummyTarget* player = Target("PlayerBody", {2, 1, 0}, eng::Vec3(0.5f), true);
    player->gameObject()->SetTag("Player");
    Bomb* bomb = MakeBomb("Bomb", {0, 1, 0});
    Frames(1);
    // Far more than the bomb's 30 health, so it goes off without needing a bullet.
    bomb->TakeDamage(1000);
    Frames(2);
    EXPECT_EQ(player->hits, impact ? 1 : 0);
    EXPECT_EQ(glm::length(player->GetComponent<eng::Rigidbody>()->Velocity()) > 0.01f, impact);
    // Both go before the next pass, which makes its own pair at the same places.
    scene.DestroyImmediate(player->gameObject());
    scene.DestroyImmediate(bomb->gameObject());
    Frames(1);
  }
}

// The 5 in the check only separates the two speeds and is not the bomb's own limit. Even at speed
// 2, the 3 units to the wall's centre take 1.5 s, so the gentle bomb also touches the wall within
// the 2 s.
TEST_F(BombTest, ArmedBombExplodesOnImpactGentleOneDoesNot) {
  for (float speed : {2.f, 12.f}) {
    SCOPED_TRACE(speed);
    Bomb* bomb = MakeBomb("Bomb", {0, 1, 0});
    Box("Wall", {0, 1, 3}, {4, 4, 0.5f});
    Frames(1);
    bomb->GetComponent<eng::Rigidbody>()->SetVelocity({0, 0, speed});
    Seconds(2.f);
    EXPECT_EQ(bomb->HasExploded(), speed > 5.f);
    scene.DestroyImmediate(bomb->gameObject());
    scene.DestroyImmediate(scene.Find("Wall"));
    Frames(1);
  }
}

// The blast hurts less the farther a target stands: damage × (1 − distance / radius), truncated.
TEST_F(BombTest, BlastDamageFallsOffWithDistance) {
  struct Case {
    eng::Vec3 at;  // from the bomb at (0, 1, 0); the bomb's radius is 6
    int damage;    // of the bomb's 100
  };
  // For example, at distance 1.5 the damage is 100 × (1 - 1.5 / 6) = 75, and at 5.4 it is 100 × (1
  // - 0.9) = 10. The four directions differ, so no target stands behind another.
  const Case cases[] = {{{1.5f, 1, 0}, 75}, {{0, 1, 3}, 50}, {{-4.5f, 1, 0}, 25}, {{0, 1, -5.4f}, 10}};
  std::vector<DummyTarget*> targets;
  for (const Case& c : cases) targets.push_back(Target("Target", c.at, eng::Vec3(0.4f)));
  Bomb* bomb = MakeBomb("Bomb", {0, 1, 0});
  Frames(1);
  bomb->TakeDamage(1000);
  Frames(2);
  for (size_t i = 0; i < targets.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(targets[i]->hits, 1);
    // Truncation can turn a product just under 75 into 74, hence the tolerance of 1.
    EXPECT_NEAR(targets[i]->damages[0], cases[i].damage, 1);
  }
}
