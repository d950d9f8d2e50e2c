// Effects created inside contact callbacks: an armed bomb striking a wall explodes from its
// collision callback, and that blast starts its fireball and its sound there and then; a
// grenade's bounce plays the impact sound.
#include <gtest/gtest.h>

#include "core/pool/ParticlePool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "core/types/IDragControl.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "player/bombs/Bomb.h"
#include "player/bombs/DetonatorPhysics.h"
#include "player/bombs/Nuclear_bomb.h"
#include "player/bombs/ShockWave.h"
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

// A blast wakes what rests near it before pushing: a resting (kinematic) prop with its drag
// control is thrown, not only damaged.
namespace {
struct RestingProp : eng::Component, IDragControl {
  int starts = 0, ends = 0;
  void StartControl(bool) override {
    ++starts;
    GetComponent<eng::Rigidbody>()->SetKinematic(false);
  }
  void EndControl() override { ++ends; }
};
}  // namespace

TEST_F(BlastEffectTest, BlastWakesRestingBodiesOnceThenThrowsThem) {
  eng::GameObject* prop = Box("Prop", {2, 0.5f, 0}, eng::Vec3(1));
  auto* rb = prop->AddComponent<eng::Rigidbody>();
  rb->SetKinematic(true);
  auto* wake = prop->AddComponent<RestingProp>();
  prop->AddComponent<eng::BoxCollider>(eng::Vec3(0, 0.3f, 0), eng::Vec3(0.5f));  // a second collider
  eng::GameObject* go = scene.CreateGameObject("Bomb");
  go->transform().SetPosition({0, 0.5f, 0});
  go->AddComponent<eng::MeshRenderer>(eng::Mesh::Box(eng::Vec3(0.5f)), std::make_shared<eng::Material>(eng::Color::White()));
  go->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(0.5f));
  go->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
  Bomb* bomb = go->AddComponent<Bomb>();
  bomb->stat = BombStat{6.f, 30, 50, 200.f};
  Frames(1);
  bomb->OnExplosion();
  EXPECT_EQ(wake->starts, 1) << "once per blast, however many colliders";
  EXPECT_EQ(wake->ends, 1);
  Frames(3);
  EXPECT_GT(rb->Velocity().x, 0.5f) << "thrown away from the blast";
}

// The nuke's effects: the delayed push of everything around, the growing shock wave whose
// sound plays when the player enters it, and the effect's end after 40 s.
TEST_F(BlastEffectTest, NukeEffectPushesLateGrowsItsWaveAndEnds) {
  eng::GameObject* crate = Box("Crate", {3, 0.5f, 0}, eng::Vec3(1));
  auto* rb = crate->AddComponent<eng::Rigidbody>();
  eng::GameObject* fx = scene.CreateGameObject("NukeEffect");
  auto* det = fx->AddComponent<DetonatorPhysics>();
  det->radius = 8;
  det->power = 400;
  eng::GameObject* wave = scene.CreateGameObject("ShockWave", &fx->transform());
  wave->AddComponent<eng::SphereCollider>(1.f)->SetTrigger(true);
  auto* sound = wave->AddComponent<eng::AudioSource>();
  sound->clip = eng::AudioClips::Get(eng::SynthSound::Explosion);
  sound->playOnAwake = false;
  wave->AddComponent<ShockWave>();
  auto* nuke = fx->AddComponent<Nuclear_bomb>();
  nuke->shockWave = wave;
  nuke->sizeSpeed = 2;
  eng::Handle<eng::GameObject> h(fx);
  Frames(2);
  EXPECT_LT(glm::length(rb->Velocity()), 0.01f) << "not before the delay";
  Seconds(0.2f);
  EXPECT_GT(rb->Velocity().x, 0.5f) << "pushed after 0.1 s";
  EXPECT_NEAR(wave->transform().LocalScale().x, 2 * (0.2f + 2 / 60.f), 0.1f);
  // The player walks into the wave: its sound plays; anything else entering does not.
  EXPECT_FALSE(sound->IsPlaying());
  DummyTarget* player = Target("PlayerBody", {0, 0, 0}, eng::Vec3(0.5f), true);
  player->gameObject()->SetTag("Player");
  Frames(3);
  EXPECT_TRUE(sound->IsPlaying());
  Seconds(41.f);
  EXPECT_FALSE(h.Get()) << "the effect removes itself after 40 s";
}

// Shatter pieces (the "FakeModel" layer) get the bombs' extra push without any set-up.
TEST_F(BlastEffectTest, BlastPushesShatterPiecesHarder) {
  auto piece = [&](const char* name, float z, bool fake) {
    eng::GameObject* go = Box(name, {2, 0.5f, z}, eng::Vec3(0.4f));
    if (fake) go->SetLayer(eng::Layers::Define("FakeModel"));
    return go->AddComponent<eng::Rigidbody>();
  };
  eng::Rigidbody* plain = piece("Plain", -3, false);
  eng::Rigidbody* shard = piece("Shard", 3, true);
  eng::GameObject* go = scene.CreateGameObject("Bomb");
  go->transform().SetPosition({0, 0.5f, 0});
  go->AddComponent<eng::MeshRenderer>(eng::Mesh::Box(eng::Vec3(0.5f)), std::make_shared<eng::Material>(eng::Color::White()));
  go->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(0.5f));
  go->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
  Bomb* bomb = go->AddComponent<Bomb>();
  bomb->stat = BombStat{8.f, 30, 50, 20.f};
  Frames(1);
  bomb->OnExplosion();
  Frames(2);
  EXPECT_GT(glm::length(shard->Velocity()), 1.2f * glm::length(plain->Velocity()));
}
