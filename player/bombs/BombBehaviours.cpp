#include "player/bombs/BombBehaviours.h"

#include "core/data/SpawnBuildSteps.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "player/bombs/Bomb.h"
#include "player/bombs/DetonatorPhysics.h"
#include "player/bombs/Nuclear_bomb.h"
#include "player/bombs/ShockWave.h"

namespace {

// The nuke's effect, hidden under the bomb until its blast: a growing shock wave whose sound
// plays when it reaches the player, and a push of everything around a moment after the blast.
eng::GameObject* BuildNukeEffect(eng::GameObject& bomb, const std::optional<BombStat>& stat) {
  eng::Scene& scene = *bomb.GetScene();
  eng::GameObject* fx = scene.CreateGameObject("NukeEffect", &bomb.transform());
  auto* detonator = fx->AddComponent<DetonatorPhysics>();
  if (stat) {
    detonator->radius = stat->explosionRadius * 2.f;
    detonator->power = float(stat->explosionPower);
  }
  eng::GameObject* wave = scene.CreateGameObject("ShockWave", &fx->transform());
  wave->AddComponent<eng::SphereCollider>(1.f)->SetTrigger(true);
  auto* sound = wave->AddComponent<eng::AudioSource>();
  sound->clip = eng::AudioClips::Get(eng::SynthSound::Explosion);
  sound->playOnAwake = false;
  wave->AddComponent<ShockWave>()->audioSource = sound;
  auto* nuke = fx->AddComponent<Nuclear_bomb>();
  nuke->shockWave = wave;
  nuke->sizeSpeed = 8.f;
  fx->SetActive(false);
  return fx;
}

}  // namespace

void RegisterBombBehaviours() {
  RegisterSpawnBehaviourStep(SpawnItemCategory::Bombs, [](eng::GameObject& root, SpawnItemCategory category,
                                                           SpawnItemType type, const SpawnItemStat&) {
    // A fast bomb must not pass through the ground before its impact is seen.
    if (auto* rb = root.GetComponent<eng::Rigidbody>())
      rb->SetCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
    auto* bomb = root.AddComponent<Bomb>();
    bomb->category = category;
    bomb->SetType(type);
    if (type == SpawnItemType::TsarBomb) bomb->explosionVFX = BuildNukeEffect(root, bomb->stat);
  });
}
