/*
 * Assembles a ready weapon on an inventory slot and fills in its handling figures from the weapon
 * table. AddPlayerWeapon switches the slot off, adds the parts, applies the figures, links the
 * parts to the weapon and then restores the slot's active state. That order matters because the
 * weapon reads its type and magazine size when it wakes.
 */
#include "player/guns/WeaponSetup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "player/guns/Crowbar.h"
#include "player/guns/FiringWeapon.h"
#include "player/guns/WeaponTable.h"
#include "player/projectiles/ProjectileTemplates.h"
#include "player/rocket/RocketController.h"

// The type is stored first because IsFirearm, used further down, is asked of the weapon itself and
// takes no type.
void ApplyWeaponFigures(FiringWeapon& w, WeaponType type) {
  const WeaponFigures& f = FiguresOf(type);
  w.weaponType = type;
  w.weaponName = std::string(eng::EnumLabel(type));
  w.roundsPerMinutes = f.roundsPerMinutes;
  w.automatic = f.automatic;
  w.boltAction = f.boltAction;
  w.magazineSize = f.magazineSize;
  // One reload kind becomes three flags. Magazine sets canReloadWhenFull alone, Cycled and
  // AutomaticOnEmpty each add their own flag to it, and None clears all three.
  w.cycledReload = f.reload == ReloadKind::Cycled;
  w.automaticReloadOnEmpty = f.reload == ReloadKind::AutomaticOnEmpty;
  w.canReloadWhenFull = f.reload != ReloadKind::None;
  w.canReloadAimed = !f.boltAction;
  w.shotCount = f.shotCount;
  w.spread = f.spread;
  w.projectileImpulse = f.projectileImpulse;
  w.projectileDamage = f.damage;
  w.multiplierMovementSpeed = f.movementSpeed;
  w.clipFire = f.fireClip;
  // Cleared first so that a weapon given a new type does not keep the casing of its old one.
  w.casingTemplate = nullptr;
  switch (type) {
    case WeaponType::GL01:
    case WeaponType::RL01: w.projectileTemplate = ProjectileTemplates::ExplosiveShell(); break;
    case WeaponType::Stinger: w.projectileTemplate = RocketTemplates::GuidedRocket(); break;
    case WeaponType::ToolGun: w.projectileTemplate = ProjectileTemplates::SyringeDart(); break;
    default:
      w.projectileTemplate = w.IsFirearm() ? ProjectileTemplates::Bullet() : nullptr;
      if (w.IsFirearm()) w.casingTemplate = ProjectileTemplates::Casing();
      break;
  }
  if (type == WeaponType::Shotgun01 || type == WeaponType::GL01 || type == WeaponType::RL01)
    w.casingTemplate = nullptr;  // break-open and tube launchers eject nothing per shot
  // Other types keep the ray length they already have, 15 unless it was changed.
  if (type == WeaponType::WormThumper || type == WeaponType::SpawnGun || type == WeaponType::IceGun)
    w.rayLength = type == WeaponType::SpawnGun ? 100.f : 30.f;
}

FiringWeapon* AddPlayerWeapon(eng::GameObject& slot, WeaponType type) {
  eng::Scene& scene = *slot.GetScene();
  // Remembered so that a slot that was off stays off; its weapon then wakes when the slot is first
  // activated.
  const bool wasActive = slot.ActiveSelf();
  // Built inactive, so the weapon wakes (and fills its magazine) with its figures in place.
  slot.SetActive(false);
  auto* audio = slot.AddComponent<eng::AudioSource>();
  audio->playOnAwake = false;

  eng::GameObject* muzzle = scene.CreateGameObject("Muzzle");
  muzzle->transform().SetParent(&slot.transform(), false);
  muzzle->transform().SetLocalPosition(eng::Vec3(0.12f, -0.1f, 0.6f));
  auto* flash = muzzle->AddComponent<eng::ParticleSystem>();
  flash->playOnAwake = false;
  flash->looping = false;
  flash->duration = 0.05f;
  // With no steady rate and no looping, each Play gives just the burst of 6 particles at time 0.
  flash->rateOverTime = 0;
  flash->bursts = {eng::ParticleBurst{0.f, 6}};
  flash->startLifetimeMin = 0.03f, flash->startLifetimeMax = 0.06f;
  flash->startColorA = eng::Color{1, 0.9f, 0.5f, 1}, flash->startColorB = eng::Color{1, 0.6f, 0.2f, 1};
  flash->startSizeMin = 0.05f, flash->startSizeMax = 0.12f;

  eng::GameObject* socket = scene.CreateGameObject("CasingSocket");
  socket->transform().SetParent(&slot.transform(), false);
  socket->transform().SetLocalPosition(eng::Vec3(0.15f, -0.05f, 0.3f));

  auto* w = slot.AddComponent<FiringWeapon>();
  ApplyWeaponFigures(*w, type);
  w->ListenForChoices();
  w->muzzle = muzzle;
  w->socketEjection = socket;
  if (type == WeaponType::Crowbar) {
    auto* bar = slot.AddComponent<Crowbar>();
    bar->damage = int(FiguresOf(type).damage);
    // The climb stops at the first ancestor named CameraPivot, or at the topmost object if none
    // has that name. A slot without a parent leaves attackOrigin empty, and the swing then starts
    // from the slot.
    if (eng::Transform* p = slot.transform().Parent()) {
      // The swing reaches from the eyes: the character's camera pivot, above the inventory.
      eng::Transform* t = p;
      while (t->Parent() && t->gameObject()->Name() != "CameraPivot") t = t->Parent();
      bar->attackOrigin = t->gameObject();
    }
    eng::GameObject* model = scene.CreateGameObject("CrowbarVisual");
    model->transform().SetParent(&slot.transform(), false);
    bar->crowBarVisual = model;
    w->crowbar = bar;
  }
  // Must stay last: activating the slot earlier would wake the weapon before its muzzle, socket
  // and crowbar are linked.
  slot.SetActive(wasActive);
  return w;
}
