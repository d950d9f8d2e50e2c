/*
 * Runs a bomb from arming to removal. Update watches the speed and latches the armed flag, and a
 * collision, lost health or a neighbour's blast then leads to OnExplosion. That method marks the
 * bomb dead, takes it out of play, searches a sphere for colliders and hands out damage and pushes
 * scaled by distance. The figures come from a copied BombStat, so SetType must run before Start
 * reads the health.
 */
#include "player/bombs/Bomb.h"

#include <cmath>

#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/pool/Cache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "player/projectiles/BlastTargets.h"
#include "player/projectiles/ImpactEffects.h"

namespace {
/// Upward modifier of every bomb push: lifts bodies as they are thrown outwards.
constexpr float kUpwardsModifier = 3.f;

// Null covers both a missing data manager and a missing row, so callers need only one test.
const BombStat* FindStat(SpawnItemType type) {
  DataManager* data = DataManager::Ins();
  return data ? data->BombData().GetBombStat(type) : nullptr;
}
}  // namespace

// Copies the row, so the bomb keeps its own figures; an unknown type clears those of the previous
// one.
void Bomb::SetType(SpawnItemType t) {
  type = t;
  const BombStat* s = FindStat(t);
  stat = s ? std::optional<BombStat>(*s) : std::nullopt;
}

void Bomb::Awake() {
  SetType(type);
  eng::GameObject* go = gameObject();
  collider_ = go->GetComponentInChildren<eng::Collider>(true);
  if (!collider_) eng::Log::Error(Name() + " mesh collider component not found!");
  if (!go->GetComponentInChildren<eng::MeshRenderer>(true)) eng::Log::Error(Name() + " mesh renderer component not found!");
  rb_ = go->GetComponentInChildren<eng::Rigidbody>(true);
  if (!rb_) eng::Log::Error(Name() + " rigidbody component not found!");
}

void Bomb::Start() { currentHp = stat ? stat->hp : 0; }

void Bomb::Update() {
  // Arming is a latch: a bomb that slows down again stays armed.
  if (hasExceededThreshold) return;
  if (eng::Rigidbody* rb = rb_.Get(); rb && glm::length(rb->Velocity()) > speedThreshold) hasExceededThreshold = true;
}

void Bomb::OnCollisionEnter(const eng::Collision&) {
  // Carried in the physics gun, a bomb knocks into things without going off.
  if (IDraggable* held = gameObject()->GetComponentInParent<IDraggable>(); held && held->IsDragging()) return;
  // Relies on what Update saw in earlier frames, not on the speed now, which the impact may
  // already have cut.
  if (hasExceededThreshold) OnExplosion();
}

void Bomb::TakeDamage(int damage) {
  if (isDead) return;
  // With 50 health, a hit of 30 leaves 20; a second one gives -10, which is set to 0 and sets off
  // the blast.
  currentHp -= damage;
  if (currentHp <= 0) {
    currentHp = 0;
    OnExplosion();
  }
}

void Bomb::OnRemover() {
  // Posted before the destruction, because the event carries a pointer to this bomb.
  if (auto* hub = EventDispatcher::Ins()) hub->Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(this));
  GetScene()->DestroyImmediate(gameObject());
}

void Bomb::OnExplosion() {
  if (exploded_) return;
  // Set before anything else: a neighbour set off below may reach back to this bomb, and that
  // nested call must return at once.
  exploded_ = true;
  isDead = true;
  eng::Scene* scene = GetScene();
  eng::GameObject* go = gameObject();
  if (auto* hub = EventDispatcher::Ins()) hub->Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(this));
  if (LevelManager* lm = LevelManager::Ins()) lm->RemoveSpawnedObject(this, false);
  // The object lives on for destroyDelay seconds, so its colliders and renderers are switched off
  // now.
  for (eng::Collider* c : go->GetComponentsInChildren<eng::Collider>(true)) c->SetEnabled(false);
  for (eng::MeshRenderer* r : go->GetComponentsInChildren<eng::MeshRenderer>(true)) r->SetEnabled(false);
  // With its colliders off nothing holds the body up, so it would fall.
  if (eng::Rigidbody* rb = rb_.Get()) rb->SetUseGravity(false);
  // The effect leaves the bomb (it outlives the bomb's removal) and shows at the blast.
  if (eng::GameObject* vfx = explosionVFX.Get()) {
    vfx->transform().SetParent(nullptr, true);
    vfx->SetActive(true);
  }
  const eng::Vec3 centre = transform().Position();
  ImpactEffects::PlayExplosion(*scene, centre);

  const float radius = Radius();
  // A positive radius also means that stat is set, which the dereferences below depend on.
  if (radius > 0) {
    auto& world = scene->System<eng::PhysicsWorld>();
    BlastTargets damaged;
    for (eng::Collider* c : world.OverlapSphere(centre, radius, targetLayer)) {
      if (!c->IsInWorld()) continue;  // switched off by a bomb that went off in this chain
      eng::GameObject* other = c->gameObject();
      if (!GameManager::IsBombImpact && other->CompareTag("Player")) continue;
      damaged.Wake(c);
      // Chain reaction: a neighbouring bomb goes off now, inside this blast (never twice).
      if (Bomb* next = Cache::InParents<Bomb>(c); next && next != this) next->OnExplosion();
      // Measured to the object's origin, not its nearest surface. At 2.5 units in a radius of 10
      // the factor is 0.75, so 50 damage becomes 37.
      float falloff = eng::Clamp01(1.f - glm::length(centre - other->transform().Position()) / radius);
      if (ITargetable* target = Cache::GetTargetableComponentInParent(c); damaged.First(target))
        target->TakeDamage(int(falloff * float(stat->damage)));  // truncated toward zero
      if (auto* rb = other->GetComponent<eng::Rigidbody>())
        rb->AddExplosionForce(stat->explosionPower * falloff * 50.f, centre, radius, kUpwardsModifier);
      eng::Log::Info(other->Name() + " hit by exploded projectile!");
    }
    ExplosionForFakeModel();
  }
  // Outside the radius test, so a bomb without figures is removed too.
  scene->Destroy(go, destroyDelay);
}

void Bomb::ExplosionForFakeModel() {
  const float radius = Radius();
  if (fakeModelLayer == 0 || radius <= 0) return;
  const eng::Vec3 centre = transform().Position();
  for (eng::Collider* c : GetScene()->System<eng::PhysicsWorld>().OverlapSphere(centre, radius, fakeModelLayer)) {
    eng::GameObject* other = c->gameObject();
    auto* rb = other->GetComponent<eng::Rigidbody>();
    if (!rb) continue;
    float falloff = eng::Clamp01(1.f - glm::length(centre - other->transform().Position()) / radius);
    // Half the factor used in OnExplosion: power 10 at fall-off 0.75 gives 187.5 here and 375
    // there.
    rb->AddExplosionForce(stat->explosionPower * falloff * 25.f, centre, radius, kUpwardsModifier);
  }
}
