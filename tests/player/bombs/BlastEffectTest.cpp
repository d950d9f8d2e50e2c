// Effects created inside contact callbacks: an armed bomb striking a wall explodes from its
// collision callback, and that blast starts its fireball and its sound there and then; a
// grenade's bounce plays the impact sound.
#include <gtest/gtest.h>

#include "core/pool/ParticlePool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "player/bombs/Bomb.h"
#include "player/projectiles/GrenadeScript.h"
#include "player/projectiles/ImpactEffects.h"
#include "player/projectiles/ProjectileTemplates.h"
#include "tests/player/projectiles/ShotWorld.h"

namespace {
using BlastEffectTest = ShotWorld;

/// The pooled effect instance of `tpl` that is playing, or null.
eng::ParticleSystem* PlayingInstance(const eng::Template* tpl) {
  const ParticlePool::Pool* pool = ParticlePool::Find(tpl);
  if (!pool) return nullptr;
  for (const auto& h : pool->inactive)
    if (eng::ParticleSystem* ps = h.Get(); ps && ps->IsPlaying()) return ps;
  return nullptr;
}
}  // namespace

TEST_F(BlastEffectTest, BombExplodingInItsContactCallbackPlaysFireballAndSound) {
  eng::GameObject* go = scene.CreateGameObject("Bomb");
  go->transform().SetPosition({0, 1, 0});
  go->AddComponent<eng::MeshRenderer>(eng::Mesh::Box(eng::Vec3(0.5f)), std::make_shared<eng::Material>(eng::Color::White()));
  go->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(0.5f));
  go->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
  Bomb* bomb = go->AddComponent<Bomb>();
  bomb->stat = BombStat{4.f, 30, 50, 20.f};
  Box("Wall", {0, 1, 3}, {4, 4, 0.5f});
  Frames(1);
  ASSERT_EQ(ParticlePool::Find(ImpactEffects::ExplosionTemplate()), nullptr) << "no pool made before the blast";
  go->GetComponent<eng::Rigidbody>()->SetVelocity({0, 0, 12});
  bool exploded = false;
  for (int i = 0; i < 60 && !exploded; ++i) {
    Frames(1);
    exploded = bomb->HasExploded();
  }
  ASSERT_TRUE(exploded) << "the impact set it off";
  eng::ParticleSystem* fireball = PlayingInstance(ImpactEffects::ExplosionTemplate());
  ASSERT_NE(fireball, nullptr) << "the fireball plays";
  EXPECT_LT(glm::distance(fireball->transform().Position(), bomb->transform().Position()), 0.5f);
  EXPECT_NE(scene.Find("Audio Source -> explosion"), nullptr) << "the blast sound plays";
  Frames(5);  // the frames after a callback that created objects run normally
  EXPECT_NE(PlayingInstance(ImpactEffects::ExplosionTemplate()), nullptr);
}

TEST_F(BlastEffectTest, GrenadeBouncePlaysTheImpactSound) {
  eng::GameObject* g = scene.Instantiate(*ProjectileTemplates::Grenade(), {0, 1.5f, 0}, eng::QuatFromEuler({90, 0, 0}));
  ASSERT_NE(g, nullptr);
  g->GetComponent<GrenadeScript>()->grenadeTimer = 60.f;
  Frames(1);
  ASSERT_EQ(scene.Find("Audio Source -> impact"), nullptr);
  Seconds(1.f);
  EXPECT_NE(scene.Find("Audio Source -> impact"), nullptr) << "it struck the ground";
}
