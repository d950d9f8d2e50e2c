#pragma once
// An armed vehicle: while driven, holding its fire binding shoots through its attack handler
// at once and then once every attackCooldown seconds. Leaving releases the trigger.
#include "core/types/IAttackable.h"
#include "vehicles/Vehicle.h"

class BaseAttackHandler;
class VehicleFireInput;

class AttackableVehicle : public Vehicle, public IAttackable {
 public:
  int atk = 100;
  eng::Handle<BaseAttackHandler> attackHandler;
  float attackCooldown = 1.5f;
  eng::Handle<VehicleFireInput> inputSystem;
  bool canAttack = true;
  float attackTimer = 0;
  bool isAttacking = false;

  // --- IAttackable (Party and Tf come from Vehicle) ---
  CharacterParty Party() const override { return Vehicle::Party(); }
  eng::Transform& Tf() const override { return Vehicle::Tf(); }
  int Atk() const override { return atk; }
  BaseAttackHandler* AttackHandler() const override { return attackHandler.Get(); }
  /// The driver aims, not a sensor: both do nothing.
  void AddTarget(ITargetable*) override {}
  void RemoveTarget(ITargetable*) override {}

  /// The fire binding's phase: started holds fire, cancelled releases it.
  void OnFire(bool started);

  void Awake() override;
  void OnDestroy() override;
  void OnDrive() override;
  void OnExit() override;
  void Update() override;

 protected:
  void TryAttack();

 private:
  int startedId_ = 0, canceledId_ = 0;
};
