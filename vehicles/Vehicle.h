#pragma once
// The body every vehicle shares: a placed object of the registry, a battle target and the one
// thing the player can board. Boarding switches its camera, driver model, input processor and
// speed hook on, shows its control set, puts it on the player's side in the battle and tags
// its colliders "Player"; leaving undoes that and restores the colliders' own tags. Damage
// brings it to 0 hit points and Die: the driver is put out, it breaks apart when it can and
// leaves the registry and the scene.
#include <string>
#include <vector>

#include "core/types/BaseSpeedControl.h"
#include "core/types/IDriveable.h"
#include "core/types/ISpawnable.h"
#include "core/types/ITargetable.h"
#include "core/upload/UploadedImageData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
}
class VDK_InputProcessor;

class Vehicle : public eng::Component, public ISpawnable, public IDriveable, public ITargetable {
 public:
  SpawnItemCategory category = SpawnItemCategory::Vehicles;
  SpawnItemType type = SpawnItemType::CarTruck;
  ::VehicleType vehicleType = ::VehicleType::NormalCar;
  /// Side while parked, as set on the template (parked vehicles are nobody's target).
  CharacterParty party = CharacterParty::NonTarget;
  eng::Handle<eng::GameObject> exitPoint;
  eng::Handle<eng::GameObject> driveCamera;
  eng::Handle<eng::GameObject> fakeDriver;
  eng::Handle<VDK_InputProcessor> inputProcessor;
  int hp = 500;
  std::vector<eng::Handle<eng::GameObject>> colliderObjects;
  bool isDead = false;
  UploadedImageData uploadImageData;
  bool isDriving = false;
  eng::Handle<BaseSpeedControl> speedControl;
  int currentHp = 0;
  std::vector<eng::Handle<eng::Collider>> colls;

  // --- ISpawnable ---
  SpawnItemCategory Category() const override { return category; }
  void SetCategory(SpawnItemCategory c) override { category = c; }
  SpawnItemType Type() const override { return type; }
  void SetType(SpawnItemType t) override { type = t; }
  eng::Transform& Tf() const override { return transform(); }
  /// Vehicles wear no uploaded picture.
  const UploadedImageData* UploadImageData() const override { return nullptr; }
  /// The remover: puts a driver out, announces the removal and destroys the object (the
  /// caller keeps the registry).
  void OnRemover() override;

  // --- IDriveable ---
  ::VehicleType VehicleType() const override { return vehicleType; }
  eng::GameObject* DriveCamera() const override { return driveCamera.Get(); }
  eng::Transform* ExitPoint() const override;
  void OnDrive() override;
  void OnExit() override;
  bool IsDriving() const override { return isDriving; }

  // --- ITargetable ---
  CharacterParty Party() const override { return party; }
  void SetParty(CharacterParty p) override { party = p; }
  /// The full hit points, not what is left.
  int Hp() const override { return hp; }
  bool IsDead() const override { return isDead; }
  void TakeDamage(int damage) override;

  int CurrentHp() const { return currentHp; }
  /// The colliders of this vehicle (bullets it fires ignore them).
  std::vector<eng::Collider*> Colliders() const;
  /// Body speed in km/h (from its drivetrain or body).
  float SpeedKmh() const;

  /// Collects the colliders and their objects, finds the input processor and speed hook.
  void Awake() override;
  /// Full hit points on the first frame.
  void Start() override;

 protected:
  virtual void Die();
  /// The control set of this vehicle's kind on the HUD (exit button shown, on-foot hidden).
  virtual void ShowControls();

 private:
  void AnnounceRemoval();
  /// The tags the collider objects had when created, restored on leaving.
  std::vector<std::string> authoredTags_;
  CharacterParty parkedParty_ = CharacterParty::NonTarget;
};
