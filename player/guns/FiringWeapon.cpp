/*
 * Turns one trigger pull into the effect of the held weapon's type. Fire finds the aiming camera,
 * empties the list of last shots, may start a battle, then hands firearms to FireFirearm and other
 * types to their own branch. Firearms and the tool gun share Launch, which records what it fires
 * in lastShots_; the rocket and the spawned item are recorded there too. What the spawn gun and
 * tool gun fire depends on choices that arrive earlier as events and are kept in fields until the
 * next shot.
 */
#include "player/guns/FiringWeapon.h"

#include <algorithm>

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/game/NextbotSpawnData.h"
#include "core/types/IBattle.h"
#include "core/ui/hud/UIGameplay.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "player/character/Character.h"
#include "player/guns/Crowbar.h"
#include "player/projectiles/Dart.h"
#include "player/projectiles/ProjectileTemplates.h"
#include "player/rocket/RocketController.h"
#include "sandbox/spawn/LaserGun.h"
#include "sandbox/spawn/SpawnStep.h"

namespace {
UIGameplay* Hud(eng::Scene& scene) { return scene.FindObjectOfType<UIGameplay>(); }
}  // namespace

// weaponType must already be set when this runs, because it decides which events are subscribed
// to; changing the type later does not change the subscriptions. Without an event hub the weapon
// still fires, but with the choices it already holds.
void FiringWeapon::Awake() {
  Weapon::Awake();
  audio_ = GetComponent<eng::AudioSource>();
  auto* hub = EventDispatcher::Ins();
  if (!hub) return;
  switch (weaponType) {
    case WeaponType::SpawnGun:
      subscriptions_.push_back(hub->Subscribe<EventID::OnChangeSpawnItem>(this, &FiringWeapon::OnChangeSpawnItem));
      subscriptions_.push_back(hub->Subscribe<EventID::OnChangeSpawnNextbot>(this, &FiringWeapon::OnChangeSpawnNextbot));
      break;
    case WeaponType::ToolGun:
      subscriptions_.push_back(hub->Subscribe<EventID::OnChangeSyringeType>(this, &FiringWeapon::OnChangeSyringeType));
      break;
    case WeaponType::WormThumper:
      subscriptions_.push_back(
          hub->Subscribe<EventID::RefillSpawnWormBullet>(this, &FiringWeapon::OnRefillSpawnWormBullet));
      break;
    default:
      break;
  }
}

void FiringWeapon::OnChangeSpawnItem(const eng::Template* item) { spawnItemTemplate = item; }

void FiringWeapon::OnChangeSpawnNextbot(const NextbotSpawnData& d) {
  nextbotType = d.type;
  uploadImageData = d.uploadImageData;
}

void FiringWeapon::OnChangeSyringeType(SyringeType type) { currentSyringeType = type; }

void FiringWeapon::OnRefillSpawnWormBullet() { FillAmmunition(0); }

eng::Camera* FiringWeapon::AimCamera() const {
  if (eng::Camera* c = playerCamera.Get()) return c;
  if (auto* ch = gameObject()->GetComponentInParent<Character>(); ch && ch->cameraWorld.Get()) return ch->cameraWorld.Get();
  return eng::Camera::Main(*GetScene());
}

// The random point lies in a unit sphere, so neither angle exceeds spread × spreadMultiplier. With
// spread 4 and multiplier 1, a point with x 0.5 and y 0.25 turns the aim 2 degrees right and 1
// degree up. The offset is multiplied on the right, so it turns about the camera's own axes and
// keeps its shape wherever the camera looks.
eng::Quat FiringWeapon::SpreadRotation(const eng::Quat& cameraRotation, float spreadMultiplier) const {
  eng::Vec3 r = eng::Random::InsideUnitSphere() * (spread * spreadMultiplier);
  // x of the random point turns right (yaw), y turns up (a negative pitch looks up); no roll.
  return cameraRotation * eng::QuatFromEuler(eng::Vec3(-r.y, r.x, 0));
}

bool FiringWeapon::StartsBattle() const {
  switch (weaponType) {
    case WeaponType::Stinger:
    case WeaponType::Crowbar:
      return true;
    default:
      return IsFirearm();
  }
}

// An empty clip name, a lost audio source and a clip that cannot be found all end in silence, so
// callers need no checks of their own.
void FiringWeapon::PlayClip(const std::string& clip) {
  if (clip.empty()) return;
  eng::AudioSource* src = audio_.Get();
  if (!src) return;
  if (eng::AudioClipPtr c = eng::AudioClips::Get(clip)) src->PlayOneShot(c);
}

void FiringWeapon::Fire(float spreadMultiplier) {
  eng::Camera* cam = AimCamera();
  // This test comes before the list is cleared, so a call that cannot fire leaves the previous
  // shot's objects in lastShots_.
  if (!muzzle.Get() || !cam) return;
  lastShots_.clear();
  // The battle starts before the shot itself.
  if (StartsBattle() && !GameManager::IsState(GameState::Gameplay))
    if (IBattle* battle = IBattle::Current()) battle->TryStartBattle();
  if (IsFirearm()) return FireFirearm(*cam, spreadMultiplier);
  switch (weaponType) {
    case WeaponType::SpawnGun: FireSpawnGun(*cam); break;
    case WeaponType::Stinger: FireStinger(*cam, spreadMultiplier); break;
    case WeaponType::ToolGun: {
      PlayClip(clipFire);
      Launch(*cam, spreadMultiplier);
      // The list was cleared above, so it holds just the darts of this shot. The type is stamped
      // after launch; darts already in flight keep the type they were given.
      for (auto& h : lastShots_)
        if (Dart* d = h.Get() ? h.Get()->GetComponent<Dart>() : nullptr) d->syringeType = currentSyringeType;
      break;
    }
    case WeaponType::Crowbar:
      if (Crowbar* c = crowbar.Get()) c->Attack();
      break;
    case WeaponType::WormThumper: FireWormThumper(*cam); break;
    default:
      break;  // flame, water, portal, balloon and ice guns: their own behaviours are not built yet
  }
}

void FiringWeapon::FireFirearm(eng::Camera& cam, float spreadMultiplier) {
  Weapon::Fire(spreadMultiplier);  // the ammunition step, the counter and the slide
  if (auto* flash = muzzle.Get()->GetComponent<eng::ParticleSystem>()) flash->Play();
  PlayClip(clipFire);
  Launch(cam, spreadMultiplier);
  EjectCasing();
  // Checked after the round has been spent, so the shot that empties the magazine is the one that
  // switches to melee. Weapons that reload by themselves when empty stay in hand.
  if (!HasAmmunition() && !GetAutomaticallyReloadOnEmpty())
    if (UIGameplay* hud = Hud(*GetScene())) hud->ToggleMainGunAndMelee();
}

void FiringWeapon::Launch(eng::Camera& cam, float spreadMultiplier) {
  if (!projectileTemplate) return;
  const eng::Transform& ct = cam.transform();
  // The holder's body (the colliders above the weapon) is never hit by its own shots.
  std::vector<eng::Collider*> owners;
  // The walk begins at the parent, so colliders on the weapon object itself are not in the list.
  // It runs once per shot, and all the projectiles share the result.
  for (eng::Transform* t = transform().Parent(); t; t = t->Parent())
    for (eng::Collider* c : t->gameObject()->GetComponents<eng::Collider>()) owners.push_back(c);
  for (int i = 0; i < shotCount; ++i) {
    // Each projectile draws its own rotation, which is what spreads a shotgun's 8 pellets. They
    // start at the camera rather than the muzzle, so they follow the line the player aims along.
    eng::GameObject* shot = ProjectileTemplates::FireProjectile(*GetScene(), *projectileTemplate, ct.Position(),
                                                                SpreadRotation(ct.Rotation(), spreadMultiplier),
                                                                projectileImpulse, projectileDamage, owners);
    if (shot) lastShots_.emplace_back(shot);
  }
}

void FiringWeapon::FireStinger(eng::Camera& cam, float spreadMultiplier) {
  const eng::Template* tpl = projectileTemplate ? projectileTemplate : RocketTemplates::GuidedRocket();
  const eng::Transform& ct = cam.transform();
  // Starts one unit ahead of the camera, along its unspread forward direction; spread alters just
  // the rocket's heading.
  eng::GameObject* rocket = GetScene()->Instantiate(*tpl, ct.Position() + ct.Forward() * 1.f,
                                                    SpreadRotation(ct.Rotation(), spreadMultiplier));
  if (!rocket) return;
  PlayClip(clipFire);
  lastShots_.emplace_back(rocket);
  if (auto* rc = rocket->GetComponent<RocketController>()) {
    // Steered by the player's look until the HUD hands it its drag pad.
    if (Character* ch = gameObject()->GetComponentInParent<Character>()) {
      // The callback holds a handle instead of a raw pointer because the rocket can outlive its
      // shooter; once the character is gone the input reads as zero.
      eng::Handle<Character> h(ch);
      rc->RegisterInput([h]() { return h.Get() ? h.Get()->GetInputLook() : eng::Vec2(0); });
    }
  }
  // Posted last, so listeners receive a rocket that already has its look input and can replace it.
  if (auto* hub = EventDispatcher::Ins()) hub->Post<EventID::OnFiringRocket>(rocket);
}

void FiringWeapon::FireSpawnGun(eng::Camera& cam) {
  SpawnRequest req;
  req.spawnGunLayerMask = spawnGunLayerMask;
  req.rayLength = rayLength;
  req.spawnItemTemplate = spawnItemTemplate;
  req.nextbotType = nextbotType;
  req.uploadImageData = uploadImageData;
  SpawnResult r = SpawnStep(cam, req, beam.Get());
  // placed is null when the step put nothing in the scene, and the list then stays empty.
  if (r.placed) lastShots_.emplace_back(r.placed);
}

void FiringWeapon::FireWormThumper(eng::Camera& cam) {
  eng::Ray ray = cam.ScreenPointToRay(cam.ScreenCenter());
  eng::RaycastHit hit;
  if (!GetScene()->System<eng::PhysicsWorld>().Raycast(ray.origin, ray.direction, &hit, rayLength, spawnGunLayerMask))
    return;  // a miss costs nothing
  PlayClip(clipFire);
  // The clamp keeps the count between 0 and the magazine size: from 3 rounds, hits leave 2, 1,
  // then 0, and a further hit stays at 0.
  ammunitionCurrent = std::clamp(ammunitionCurrent - 1, 0, magazineSize);
  if (ammunitionCurrent == 0) {
    SetSlideBack(1);
    if (UIGameplay* hud = Hud(*GetScene())) hud->ShowReloadSpawnWormButton();
  }
  // Posted after the count has changed, so the display gets the rounds left, as text.
  if (auto* hub = EventDispatcher::Ins())
    hub->Post<EventID::UpdateSpawnWormBullet>(std::to_string(ammunitionCurrent));
}

void FiringWeapon::Reload() { PlayClip(HasAmmunition() ? clipReload : clipReloadEmpty); }

void FiringWeapon::EjectCasing() {
  eng::GameObject* socket = socketEjection.Get();
  if (!casingTemplate || !socket) return;
  const eng::Transform& t = socket->transform();
  eng::GameObject* casing = GetScene()->Instantiate(*casingTemplate, t.Position(), t.Rotation());
  if (!casing) return;
  // Thrown to the socket's right and up at 2.5 units/s in total (the root of 2² + 1.5²), along the
  // socket's axes, so the casing leaves by the same side whichever way the player faces.
  if (auto* rb = casing->GetComponent<eng::Rigidbody>()) rb->SetVelocity(t.Right() * 2.f + t.Up() * 1.5f);
  // The delay bounds the litter: at 600 rounds a minute, about 30 casings exist at once.
  GetScene()->Destroy(casing, 3.f);
}
