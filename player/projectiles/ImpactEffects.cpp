/*
 * Builds and plays the effects and sounds of impacts. Burst registers a particle template by name
 * on first use and finds it again afterwards, and the play functions hand that template to the
 * particle pool with a place and direction. Sounds do not use the pool: each one gets its own
 * scene object with a timed removal.
 */
#include "player/projectiles/ImpactEffects.h"

#include "core/pool/ParticlePool.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

namespace ImpactEffects {
namespace {

/// One burst of `count` particles, not looping, stopped until played.
const eng::Template* Burst(const char* name, eng::Color a, eng::Color b, int count, float speed, float size,
                           float lifetime, float gravity) {
  // The name alone is the key, so different settings passed under a registered name have no
  // effect.
  if (const eng::Template* t = eng::Templates::Find(name)) return t;
  // Captured by copy, since the builder can run after Burst's parameters are gone.
  return eng::Templates::Add(name, [=](eng::GameObject& root, const eng::Template&) {
    auto* ps = root.AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = lifetime;
    // With no steady emission, the burst at time 0 is the only source of particles.
    ps->rateOverTime = 0;
    ps->bursts = {eng::ParticleBurst{0.f, count}};
    ps->startColorA = a;
    ps->startColorB = b;
    // The explosion's speed of 8 gives 4 to 8, and its lifetime of 1.2 gives 0.6 to 1.2 seconds.
    ps->startSpeedMin = speed * 0.5f;
    ps->startSpeedMax = speed;
    ps->startSizeMin = size * 0.6f;
    ps->startSizeMax = size;
    ps->startLifetimeMin = lifetime * 0.5f;
    ps->startLifetimeMax = lifetime;
    ps->gravityModifier = gravity;
    ps->coneAngle = 35;
    ps->colorAtDeath = eng::Color{b.r, b.g, b.b, 0};
    ps->Stop(true);
  });
}

}  // namespace

const eng::Template* HitTemplate() {
  return Burst("FX_BulletHit", {1, 0.9f, 0.5f, 1}, {0.6f, 0.6f, 0.6f, 1}, 8, 3, 0.06f, 0.3f, 0.5f);
}
const eng::Template* BloodTemplate() {
  return Burst("FX_Blood", {0.7f, 0, 0, 1}, {0.4f, 0, 0, 1}, 12, 2.5f, 0.08f, 0.5f, 1);
}
const eng::Template* ExplosionTemplate() {
  return Burst("FX_Explosion", {1, 0.7f, 0.1f, 1}, {0.3f, 0.3f, 0.3f, 1}, 60, 8, 0.8f, 1.2f, -0.1f);
}

void PlayHit(const eng::Vec3& point, const eng::Vec3& normal, bool blood) {
  // A near-zero normal cannot be normalised, so up stands in for it.
  eng::Vec3 n = glm::length(normal) > 1e-5f ? glm::normalize(normal) : eng::kUp;
  ParticlePool::Play(blood ? BloodTemplate() : HitTemplate(), point, eng::LookRotation(n));
}

eng::ParticleSystem* PlayExplosion(eng::Scene& scene, const eng::Vec3& point) {
  // The view direction is up itself, so forward serves as the second axis; a parallel one would
  // leave the roll undefined.
  eng::ParticleSystem* fireball = ParticlePool::Play(ExplosionTemplate(), point, eng::LookRotation(eng::kUp, eng::kForward));
  PlaySoundAt(scene, "explosion", point);
  return fireball;
}

void PlaySoundAt(eng::Scene& scene, std::string_view clip, const eng::Vec3& point, float volume) {
  eng::AudioClipPtr c = eng::AudioClips::Get(clip);
  if (!c) return;
  eng::GameObject* go = scene.CreateGameObject("Audio Source -> " + std::string(clip));
  go->transform().SetPosition(point);
  auto* src = go->AddComponent<eng::AudioSource>();
  src->playOnAwake = false;
  src->PlayOneShot(c, volume);
  scene.Destroy(go, 4.f);
}

}  // namespace ImpactEffects
