/*
 * Builds the shots and the casing as code-made templates, and launches a copy of one. Each
 * template function passes Make a name and a builder that puts together a look, a collider, a body
 * and, except for the casing, a behaviour with its tuning. FireProjectile instantiates a template,
 * then hands the copy its damage, owners and velocity. The figures set in the builders are
 * therefore defaults that a single shot may override.
 */
#include "player/projectiles/ProjectileTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "player/projectiles/CustomBullet.h"
#include "player/projectiles/InjectBullet.h"
#include "player/projectiles/GrenadeScript.h"
#include "player/projectiles/Projectile.h"
#include "player/projectiles/ProjectileScript.h"

namespace ProjectileTemplates {
namespace {

// Adds the mesh and nothing that can collide. Each builder adds its collider separately, so the
// drawn size and the hit size are tuned independently.
void Look(eng::GameObject& root, eng::Vec3 size, eng::Color color) {
  root.AddComponent<eng::MeshRenderer>(eng::Mesh::Box(size), std::make_shared<eng::Material>(color));
}

eng::Rigidbody* Body(eng::GameObject& root, float mass, bool gravity, bool continuous) {
  auto* rb = root.AddComponent<eng::Rigidbody>();
  rb->SetMass(mass);
  rb->SetUseGravity(gravity);
  // Continuous detection is for the fast movers. With a 0.02 s step, a shot at 100 units per
  // second moves 2 units between steps, far more than its own size, and could pass through a thin
  // wall without ever overlapping it.
  if (continuous) rb->SetCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
  return rb;
}

// The name is the key: once a template is registered under it, later calls return that one and
// drop the builder they were given. Two templates must therefore never share a name, or the second
// would come out as the first.
const eng::Template* Make(const char* name, eng::TemplateBuilder build) {
  if (const eng::Template* t = eng::Templates::Find(name)) return t;
  return eng::Templates::Add(name, std::move(build));
}

}  // namespace

const eng::Template* Bullet() {
  return Make("Bullet", [](eng::GameObject& root, const eng::Template&) {
    Look(root, eng::Vec3(0.04f, 0.04f, 0.25f), eng::Color{1, 0.85f, 0.3f, 1});
    root.AddComponent<eng::SphereCollider>(0.05f);
    // Without gravity the bullet keeps a straight line, so it goes where the muzzle pointed at any
    // range.
    Body(root, 0.02f, false, true);
    auto* p = root.AddComponent<Projectile>();
    p->destroyOnImpact = true;
    p->destroyAfter = 3.f;
  });
}

const eng::Template* HeavyShell() {
  return Make("HeavyShell", [](eng::GameObject& root, const eng::Template&) {
    Look(root, eng::Vec3(0.15f, 0.15f, 0.5f), eng::Color{0.3f, 0.3f, 0.25f, 1});
    root.AddComponent<eng::SphereCollider>(0.12f);
    Body(root, 5.f, true, true);
    auto* b = root.AddComponent<CustomBullet>();
    b->force = 0;  // FireProjectile gives the launch speed
    // Stands only when FireProjectile is called with a negative damage; zero or more replaces it.
    b->damage = 150;
  });
}

const eng::Template* ExplosiveShell() {
  return Make("ExplosiveShell", [](eng::GameObject& root, const eng::Template&) {
    Look(root, eng::Vec3(0.12f, 0.12f, 0.4f), eng::Color{0.5f, 0.2f, 0.1f, 1});
    root.AddComponent<eng::SphereCollider>(0.1f);
    Body(root, 2.f, true, true);
    auto* s = root.AddComponent<ProjectileScript>();
    s->force = 0;  // FireProjectile gives the launch speed
    // These replace much larger component defaults: radius 50 becomes 4, power 250 becomes 40 and
    // despawnTime 30 becomes 10. Damage is not set here, so the component's 60 applies unless the
    // caller passes its own.
    s->radius = 4.f;
    s->power = 40.f;
    s->despawnTime = 10.f;
  });
}

const eng::Template* Grenade() {
  return Make("Grenade", [](eng::GameObject& root, const eng::Template&) {
    Look(root, eng::Vec3(0.12f, 0.16f, 0.12f), eng::Color{0.25f, 0.35f, 0.2f, 1});
    root.AddComponent<eng::SphereCollider>(0.08f);
    auto* rb = Body(root, 1.f, true, true);
    rb->SetMaxAngularVelocity(50);
    auto* g = root.AddComponent<GrenadeScript>();
    g->grenadeTimer = 3.f;
    g->radius = 8.f;
    g->minimumForce = 600.f;
    g->maximumForce = 800.f;
  });
}

const eng::Template* Casing() {
  return Make("Casing", [](eng::GameObject& root, const eng::Template&) {
    Look(root, eng::Vec3(0.02f, 0.02f, 0.05f), eng::Color{0.85f, 0.65f, 0.2f, 1});
    // The collider has the same size as the drawn box, so the casing comes to rest on the sides
    // the player sees.
    root.AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(0.02f, 0.02f, 0.05f));
    Body(root, 0.01f, true, false);
  });
}

const eng::Template* SyringeDart() {
  return Make("SyringeDart", [](eng::GameObject& root, const eng::Template&) {
    // A clear barrel with a needle in front and the liquid inside, tinted per syringe.
    Look(root, eng::Vec3(0.035f, 0.035f, 0.16f), eng::Color{0.85f, 0.92f, 1, 1});
    // The needle is 0.08 long and centred at 0.12, so it runs from 0.08 to 0.16 and starts exactly
    // at the front of the 0.16 long barrel. Like the liquid it has no collider; hits come from the
    // root's sphere.
    eng::GameObject* needle = root.GetScene()->CreateGameObject("Needle", &root.transform());
    needle->transform().SetLocalPosition({0, 0, 0.12f});
    needle->AddComponent<eng::MeshRenderer>(eng::Mesh::Box(eng::Vec3(0.008f, 0.008f, 0.08f)),
                                            std::make_shared<eng::Material>(eng::Color{0.75f, 0.75f, 0.8f, 1}));
    eng::GameObject* liquid = root.GetScene()->CreateGameObject("Liquid", &root.transform());
    liquid->transform().SetLocalPosition({0, 0, -0.01f});
    // Slightly wider than the barrel (0.04 against 0.035), so the liquid shows around it instead
    // of being buried inside. The renderer is kept for the dart's liquid field below.
    auto* liquidLook = liquid->AddComponent<eng::MeshRenderer>(eng::Mesh::Box(eng::Vec3(0.04f, 0.04f, 0.11f)),
                                                               std::make_shared<eng::Material>(eng::Color::White()));
    root.AddComponent<eng::SphereCollider>(0.04f);
    Body(root, 0.05f, true, true);
    auto* dart = root.AddComponent<InjectBullet>();
    dart->liquid = liquidLook;
    dart->destroyOnImpact = true;
    dart->destroyAfter = 5.f;
  });
}

eng::GameObject* FireProjectile(eng::Scene& scene, const eng::Template& tpl, const eng::Vec3& muzzle,
                                const eng::Quat& rotation, float speed, float damage,
                                const std::vector<eng::Collider*>& owners) {
  eng::GameObject* shot = scene.Instantiate(tpl, muzzle, rotation);
  if (!shot) return nullptr;
  // The behaviours are looked up one by one, so a template needs to carry just the ones it uses.
  // Owners are registered in the same call that spawns the shot, before it has flown anywhere,
  // because a muzzle can lie close to the shooter's own colliders.
  if (auto* p = shot->GetComponent<Projectile>()) {
    if (damage >= 0) p->damage = damage;
    p->RegisterOwner(owners);
  }
  if (auto* b = shot->GetComponent<CustomBullet>()) {
    if (damage >= 0) b->damage = damage;
    b->RegisterOwner(owners);
  }
  if (auto* s = shot->GetComponent<ProjectileScript>()) {
    if (damage >= 0) s->damage = damage;
    s->RegisterOwner(owners);
  }
  // A dart takes the owners but no damage, so the damage argument has no effect on it.
  if (auto* d = shot->GetComponent<InjectBullet>()) d->RegisterOwner(owners);
  // The velocity is set outright, not added as a force, so mass does not matter: at speed 40 a
  // 0.02 bullet and a 5.0 shell both leave at 40. The direction is the shot's own forward, which
  // already includes the rotation.
  if (speed != 0)
    if (auto* rb = shot->GetComponent<eng::Rigidbody>()) rb->SetVelocity(shot->transform().Forward() * speed);
  return shot;
}

}  // namespace ProjectileTemplates
