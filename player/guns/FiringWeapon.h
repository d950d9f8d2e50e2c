#pragma once
// The weapon of every inventory slot, built on the character's Weapon: Fire branches on the
// weapon type. Firearms spend a round, flash, sound and launch shotCount projectiles with a
// spread of yaw and pitch (never roll) around the camera's aim; the spawn gun runs the spawn
// step; the Stinger launches the guided rocket; the tool gun fires syringe darts; the crowbar
// swings; the worm thumper spends a round only when its aim ray hits. Firing a firearm, the
// Stinger or the crowbar outside Gameplay starts the battle when an enemy or a neutral exists.
// The flame thrower, water gun, portal gun, balloon gun and ice gun can be held but do nothing
// yet; the worm thumper counts its rounds without calling a worm.
#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/data/NextbotType.h"
#include "core/game/NextbotSpawnData.h"
#include "core/types/SyringeType.h"
#include "core/upload/UploadedImageData.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "player/weapons/Weapon.h"

namespace eng {
class AudioSource;
class Camera;
class GameObject;
class ParticleSystem;
struct Template;
}  // namespace eng
class Crowbar;
class LaserGun;

class FiringWeapon : public Weapon {
 public:
  /// Layers the centre ray (spawn gun, worm thumper, ice gun) may hit, and its length.
  uint32_t spawnGunLayerMask = 0xFFFFFFFFu & ~(1u << 2);
  float rayLength = 15.f;
  /// Projectiles per shot, their cone in degrees, launch speed and damage.
  int shotCount = 1;
  float spread = 0.25f;
  float projectileImpulse = 400.f;
  float projectileDamage = 60.f;
  /// Bullet, shell, dart or rocket.
  const eng::Template* projectileTemplate = nullptr;
  /// Ejected casing and where it appears.
  const eng::Template* casingTemplate = nullptr;
  eng::Handle<eng::GameObject> socketEjection;
  /// The muzzle: Fire does nothing without it. Its particle system flashes on each shot.
  eng::Handle<eng::GameObject> muzzle;
  /// The camera that aims; the holding character's world camera, else the main camera, when empty.
  eng::Handle<eng::Camera> playerCamera;
  /// Spawn gun: the chosen item, nextbot kind and picture; its beam (optional).
  const eng::Template* spawnItemTemplate = nullptr;
  NextbotType nextbotType = NextbotType::CustomNextbot;
  std::optional<UploadedImageData> uploadImageData;
  eng::Handle<LaserGun> beam;
  /// Tool gun: the syringe its darts carry.
  SyringeType currentSyringeType = SyringeType::ScaleMax;
  /// Crowbar: the swing.
  eng::Handle<Crowbar> crowbar;

  /// Fills the magazine, posts the counters and listens for the events of its type.
  void Awake() override;
  /// One shot by type (see the class comment); nothing without a muzzle or a camera.
  void Fire(float spreadMultiplier) override;
  /// Plays the reload (or empty-reload) sound.
  void Reload() override;
  /// A casing at the ejection socket.
  void EjectCasing();
  /// The aim rotation of one projectile: the camera's rotation turned by a random yaw and pitch
  /// within spread × spreadMultiplier degrees (no roll).
  eng::Quat SpreadRotation(const eng::Quat& cameraRotation, float spreadMultiplier) const;
  /// The camera Fire aims with, or null.
  eng::Camera* AimCamera() const;
  /// The last objects launched (projectiles, darts, the rocket), for the HUD and tests.
  const std::vector<eng::Handle<eng::GameObject>>& LastShots() const { return lastShots_; }

  // --- event handlers ---
  void OnChangeSpawnItem(const eng::Template* item);
  void OnChangeSpawnNextbot(const NextbotSpawnData& data);
  void OnChangeSyringeType(SyringeType type);
  void OnRefillSpawnWormBullet();

 private:
  void FireFirearm(eng::Camera& cam, float spreadMultiplier);
  void FireStinger(eng::Camera& cam, float spreadMultiplier);
  void FireSpawnGun(eng::Camera& cam);
  void FireWormThumper(eng::Camera& cam);
  void Launch(eng::Camera& cam, float spreadMultiplier);
  void PlayClip(const std::string& clip);
  bool StartsBattle() const;
  std::vector<eng::Handle<eng::GameObject>> lastShots_;
  eng::Handle<eng::AudioSource> audio_;
  std::vector<EventSubscription> subscriptions_;  // removed with the object
};
