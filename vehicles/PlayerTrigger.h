#pragma once
// The sandbox body's vehicle reach: a trigger volume that keeps the list of vehicles in reach
// (a vehicle stays in reach while any of its colliders is), shows the HUD's Drive button while
// the list is not empty, boards the earliest one on OnTryDriving and puts the player out at
// its exit point on OnTryExit. It listens from creation, also while the body is hidden.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "player/body/BasePlayerTrigger.h"

class IDriveable;

class PlayerTrigger : public BasePlayerTrigger {
 public:
  /// The player body's object.
  eng::Handle<eng::GameObject> player;
  /// Vehicles in reach, in the order they came in.
  std::vector<IDriveable*> driveableList;
  IDriveable* currentDrive = nullptr;

  /// Registers the event listeners (once; the scene set-up calls it at creation, before the
  /// hidden body first wakes).
  void RegisterListeners();
  void Awake() override { RegisterListeners(); }
  void OnDestroy() override;

  void TriggerEnter(eng::Collider& other) override;
  void TriggerExit(eng::Collider& other) override;

  /// Boards the earliest vehicle still in reach; nothing when none is.
  void OnTryDriving();
  /// Puts the player out of the driven vehicle; nothing when none is driven.
  void OnTryExit();
  void OnVehicleRemove(IDriveable* vehicle);

  /// The vehicle being driven while it lives, else nullptr.
  IDriveable* CurrentDrive() const;

 private:
  struct Reach {
    IDriveable* vehicle;
    eng::Handle<eng::Component> owner;
    std::vector<uint64_t> colliders;  ///< ids of its colliders now inside the volume
  };
  void Remove(IDriveable* vehicle);
  void Prune();
  void RefreshDriveButton();
  std::vector<Reach> reach_;
  eng::Handle<eng::Component> currentOwner_;
  bool listening_ = false;
  bool boarding_ = false;
};
