/*
 * Flies a steered rocket and turns whichever trigger comes first into a single blast. Update reads
 * the input source each frame, turns the transform and drives the body along its new forward. The
 * life timer, the player's death, a contact and the detonate call all lead to Explosion, where
 * isExploded lets the first one through. After the blast the object stays for destroyDelay, hidden
 * and inert, so later triggers can still reach it and must find that flag set.
 */
#include "player/rocket/RocketController.h"

#include <algorithm>

#include "core/events/EventDispatcher.h"
#include "core/pool/Cache.h"
#include "core/util/RoundToInt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/DragPad.h"
#include "player/projectiles/ImpactEffects.h"

// Replaces any earlier source. An empty function makes Update return early again, while the life
// timer keeps running.
void RocketController::RegisterInput(std::function<eng::Vec2()> input) { input_ = std::move(input); }

void RocketController::RegisterInput(eng::ui::DragPad* pad) {
  if (!pad) return;
  // The pad may be destroyed before the rocket, so the function holds a handle, not the pointer.
  // Once the pad is gone it yields zero and the rocket flies straight on.
  eng::Handle<eng::ui::DragPad> h(pad);
  input_ = [h]() { return h.Get() ? h.Get()->Delta() : eng::Vec2(0); };
}

void RocketController::Awake() {
  if (auto* hub = EventDispatcher::Ins())
    hub->Listen<EventID::OnPlayerDead>(this, &RocketController::OnPlayerDead);
}

// Undoes the registration from Awake, so the hub is not left with a listener whose rocket has been
// removed.
void RocketController::OnDestroy() {
  if (auto* hub = EventDispatcher::Ins())
    hub->Unlisten<EventID::OnPlayerDead>(this, &RocketController::OnPlayerDead);
}

// Counts from Start, with or without an input, and reads lifeTime once. A rocket that hits
// something at 19 s is removed at 21.5 s, so the timer still fires at 20 s and is stopped by
// isExploded.
void RocketController::Start() { Invoke([this] { Explosion(); }, lifeTime); }

void RocketController::OnPlayerDead() { Explosion(); }

void RocketController::Update() {
  if (!input_ || isExploded) return;
  eng::Transform& t = transform();
  float dt = eng::Time::DeltaTime();
  eng::Vec2 d = input_();
  if (d.x != 0 || d.y != 0) {
    eng::Vec3 e = t.EulerAngles();
    // With a drag of (10, 10), dt 0.02 and the default speeds, pitch changes by -1 and yaw by +1.
    // Sensitivity scales and flips yaw alone; roll is kept.
    t.SetEulerAngles(eng::Vec3(e.x - d.y * dt * rotateSpeed, e.y - d.x * dt * sensitivity * rotateSpeed, e.z));
  }
  // A dynamic body without gravity, so contacts with static geometry are reported.
  if (auto* rb = GetComponent<eng::Rigidbody>()) {
    // Set anew each frame, so a turn takes effect at once and the speed stays at moveSpeed
    // whatever the physics step did to it.
    rb->SetVelocity(t.Forward() * moveSpeed);
    // Clears spin picked up from contacts, leaving the heading to the steering.
    rb->SetAngularVelocity(eng::Vec3(0));
  } else {
    t.SetPosition(t.Position() + t.Forward() * (moveSpeed * dt));
  }
}

void RocketController::OnCollisionEnter(const eng::Collision& collision) {
  if (collision.collider && !collision.collider->gameObject()->CompareTag("Player")) Explosion();
}

void RocketController::Explosion() {
  if (isExploded) return;
  // Set before anything else: if the damage below kills the player and OnPlayerDead arrives during
  // the loop, the nested call returns at once.
  isExploded = true;
  eng::Scene* scene = GetScene();
  if (eng::GameObject* fx = explosionVFX.Get()) fx->SetActive(true);
  for (eng::MeshRenderer* r : gameObject()->GetComponentsInChildren<eng::MeshRenderer>()) r->SetEnabled(false);
  // Stops the body where it is, and the trigger below keeps the hidden rocket from blocking
  // anything until it is removed.
  if (auto* rb = GetComponent<eng::Rigidbody>()) rb->SetKinematic(true);
  if (auto* c = GetComponent<eng::Collider>()) c->SetTrigger(true);
  const eng::Vec3 centre = transform().Position();
  ImpactEffects::PlayExplosion(*scene, centre);
  const int dmg = RoundToInt(damage);
  // Each target once, however many of its colliders are in range.
  std::vector<ITargetable*> hit;
  BlastTargets woken;
  for (eng::Collider* c : scene->System<eng::PhysicsWorld>().OverlapSphere(centre, radius)) {
    woken.Wake(c);
    ITargetable* target = Cache::GetTargetableComponent(c);
    // A target with five colliders in range turns up five times but loses 225, not 1125. Distance
    // does not reduce the damage.
    if (!target || std::find(hit.begin(), hit.end(), target) != hit.end()) continue;
    hit.push_back(target);
    target->TakeDamage(dmg);
  }
  ExplosionForFakeModel();
  if (auto* hub = EventDispatcher::Ins()) hub->Post<EventID::OnRocketExploded>();
  scene->Destroy(gameObject(), destroyDelay);
}

void RocketController::ExplosionForFakeModel() {
  if (fakeModelLayer == 0) return;
  const eng::Vec3 c = transform().Position() - transform().Forward();
  for (eng::Collider* col : GetScene()->System<eng::PhysicsWorld>().OverlapSphere(c, radius, fakeModelLayer)) {
    eng::Rigidbody* rb = col->AttachedRigidbody();
    if (!rb) continue;
    // Distance is measured from the rocket, but the query is centred one unit behind it, so a
    // piece can be farther away than radius; the clamp then gives 0 instead of a negative, pulling
    // force. With the defaults, a piece 2 units away gets 1 - 2/5 = 0.6, and a force of 250 * 0.6
    // * 25 = 3750.
    float falloff = eng::Clamp01(1.f - glm::length(transform().Position() - col->transform().Position()) / radius);
    rb->AddExplosionForce(power * falloff * 25.f, c, radius, 3.f);
  }
}

namespace RocketTemplates {
// The controller keeps its defaults, so a rocket steered from the start covers about 10 * 20 = 200
// units before its timer ends.
const eng::Template* GuidedRocket() {
  if (const eng::Template* t = eng::Templates::Find("GuidedRocket")) return t;
  return eng::Templates::Add("GuidedRocket", [](eng::GameObject& root, const eng::Template&) {
    root.AddComponent<eng::MeshRenderer>(eng::Mesh::Box(eng::Vec3(0.2f, 0.2f, 0.9f)),
                                         std::make_shared<eng::Material>(eng::Color{0.8f, 0.8f, 0.75f, 1}));
    root.AddComponent<eng::SphereCollider>(0.15f);
    auto* rb = root.AddComponent<eng::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
    root.AddComponent<RocketController>();
  });
}
}  // namespace RocketTemplates
