/*
 * Builds the spawn gun's visible parts at run time and wires them together: a beam object under
 * the muzzle, a LaserGun that drives it and a SpawnGun that recolours the rope. AttachSpawnGunLook
 * passes the rope, if the body has one, to ConnectRopeToSpawnGun. That call finds the muzzle
 * through the LaserGun's firePoint, so the LaserGun must be set up first.
 */
#include "sandbox/spawn/SpawnGunLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "player/guns/FiringWeapon.h"
#include "sandbox/physgun/ObjectMover.h"
#include "sandbox/spawn/LaserGun.h"
#include "sandbox/spawn/LaserRenderer.h"
#include "sandbox/spawn/SpawnGun.h"

namespace {
constexpr float kBeamWidth = 0.03f;
// The beam's default tint before a colour is picked: the picker's default cyan.
constexpr eng::Color kBeamColor{0, 1, 1, 1};
}  // namespace

// Without a LaserGun or a fire point the rope keeps its old parent, but it still follows colour
// changes.
void ConnectRopeToSpawnGun(SpawnGun& gun, eng::LineRenderer& rope) {
  gun.lineRenderer = &rope;
  LaserGun* laser = gun.gameObject()->GetComponent<LaserGun>();
  if (eng::GameObject* muzzle = laser ? laser->firePoint.Get() : nullptr) {
    rope.transform().SetParent(&muzzle->transform(), false);
    rope.transform().SetLocalPosition(eng::Vec3(0));
  }
}

void AttachSpawnGunLook(eng::GameObject& spawnGunWeapon) {
  // The LaserGun doubles as the mark that the look is already attached.
  if (spawnGunWeapon.GetComponent<LaserGun>()) return;
  eng::Scene& scene = *spawnGunWeapon.GetScene();
  eng::Transform* muzzleT = spawnGunWeapon.transform().Find("Muzzle");
  // A weapon with no "Muzzle" child serves as its own muzzle, so the parent used below is never
  // null.
  eng::GameObject* muzzle = muzzleT ? muzzleT->gameObject() : &spawnGunWeapon;

  eng::GameObject* beamGo = scene.CreateGameObject("SpawnBeam");
  beamGo->transform().SetParent(&muzzle->transform(), false);
  auto* line = beamGo->AddComponent<eng::LineRenderer>();
  line->startWidth = line->endWidth = kBeamWidth;
  line->startColor = line->endColor = kBeamColor;
  line->SetPositionCount(0);
  auto* beam = beamGo->AddComponent<LaserRenderer>();
  beam->Laser = line;
  // The beam stops where the aim ray can stop.
  FiringWeapon* weapon = spawnGunWeapon.GetComponent<FiringWeapon>();
  if (weapon) beam->laserLayer = weapon->spawnGunLayerMask;

  auto* laser = spawnGunWeapon.AddComponent<LaserGun>();
  laser->firePoint = muzzle;
  laser->beam = beam;
  // Awake may already have run (an active weapon): the beam shows only while firing.
  beamGo->SetActive(false);

  auto* gun = spawnGunWeapon.AddComponent<SpawnGun>();
  gun->gunRenderer = spawnGunWeapon.GetComponentInChildren<eng::MeshRenderer>(true);
  if (weapon) weapon->beam = laser;
  // With no rope here, gun->lineRenderer stays unset and colour changes skip it until
  // ConnectRopeToSpawnGun is called.
  if (ObjectMover* mover = spawnGunWeapon.GetComponentInParent<ObjectMover>())
    if (eng::LineRenderer* rope = mover->lineRenderer.Get()) ConnectRopeToSpawnGun(*gun, *rope);
}
