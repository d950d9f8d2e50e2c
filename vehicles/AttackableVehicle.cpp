/*
 * Turns a fire binding into timed attacks. The binding's started and cancelled phases merely set
 * or clear isAttacking; Update reads that flag each frame and calls TryAttack, which passes atk to
 * the attack handler and starts the cooldown. OnDrive and OnExit switch the fire input on and off
 * with the driver.
 */
#include "vehicles/AttackableVehicle.h"

#include "characters/BaseAttackHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "vehicles/VehicleFireInput.h"

void AttackableVehicle::Awake() {
  Vehicle::Awake();
  if (!inputSystem) inputSystem = GetComponent<VehicleFireInput>();
  if (!attackHandler) attackHandler = gameObject()->GetComponentInChildren<BaseAttackHandler>(true);
  if (!inputSystem) eng::Log::Error(gameObject()->Name() + " not found player input component");
  if (!attackHandler) eng::Log::Error(gameObject()->Name() + " not found attack handler component");
  if (VehicleFireInput* in = inputSystem.Get()) {
    eng::Handle<AttackableVehicle> self(this);
    // The callbacks hold a handle instead of this, so a call that comes after the vehicle is gone
    // finds null and does nothing. The ids are kept for OnDestroy to unregister.
    startedId_ = in->Fire().On(eng::ActionPhase::Started, [self](const eng::InputAction&) {
      if (AttackableVehicle* v = self.Get()) v->OnFire(true);
    });
    canceledId_ = in->Fire().On(eng::ActionPhase::Canceled, [self](const eng::InputAction&) {
      if (AttackableVehicle* v = self.Get()) v->OnFire(false);
    });
  }
}

void AttackableVehicle::OnDestroy() {
  if (VehicleFireInput* in = inputSystem.Get()) {
    in->Fire().RemoveListener(startedId_);
    in->Fire().RemoveListener(canceledId_);
  }
}

void AttackableVehicle::OnFire(bool started) {
  eng::Log::Debug("vehicles", "attack");
  isAttacking = started;
}

void AttackableVehicle::OnDrive() {
  Vehicle::OnDrive();
  if (VehicleFireInput* in = inputSystem.Get()) in->SetInputEnabled(true);
}

void AttackableVehicle::OnExit() {
  // Taken before the base call so that the test below sees the state on entry; an exit without a
  // driver leaves the input and trigger alone.
  const bool wasDriving = isDriving;
  Vehicle::OnExit();
  if (!wasDriving) return;
  if (VehicleFireInput* in = inputSystem.Get()) in->SetInputEnabled(false);
  // A parked vehicle never fires: the held trigger is released with the driver.
  isAttacking = false;
}

void AttackableVehicle::TryAttack() {
  if (!canAttack) return;
  if (BaseAttackHandler* h = attackHandler.Get()) h->Attack(atk);
  // The cooldown starts even when there is no handler to fire.
  canAttack = false;
}

void AttackableVehicle::Update() {
  if (isAttacking) TryAttack();
  // Counts in the frame of the shot too, and goes on after the trigger is released. With a
  // cooldown of 1.5 and frames of 0.5 s, a shot in frame 1 is ready again at the end of frame 3
  // and repeats in frame 4.
  if (!canAttack) {
    attackTimer += eng::Time::DeltaTime();
    if (attackTimer >= attackCooldown) {
      canAttack = true;
      attackTimer = 0;
    }
  }
}
