#pragma once
// The wake-and-settle contract of placed bodies. StartControl wakes an object (a resting prop
// becomes a free body, a character goes limp) and stops its settling; EndControl restores what
// must be restored at once and starts the settle timer. Once the object has lain grounded (on
// or near the navigation mesh) for wakeUpTimer seconds it goes back to rest. Callers: the grab
// controller, explosions and balloons.
#include "core/types/IDragControl.h"
#include "engine/core/Component.h"

class BaseDragEnable : public eng::Component, public IDragControl {
 public:
  /// Grounded seconds counted since the last EndControl.
  float timer = 0;
  /// Seconds grounded before the object is put back to rest.
  float wakeUpTimer = 2;
  /// True while at rest (nothing to settle).
  bool isWakeUp = true;
  /// True between StartControl and EndControl.
  bool isControlled = false;

  /// Wakes the object; isOverrideMass makes its mass 1 while controlled (where the kind has a
  /// mass to override). Does nothing in the base.
  void StartControl(bool /*isOverrideMass*/) override {}
  /// Ends control and starts the settle timer. Does nothing in the base.
  void EndControl() override {}
  /// A ray straight down (or, for a sunk object, straight up) within 5 units hits something
  /// whose nearest navigation-mesh point lies within 5 units of the hit.
  bool IsGrounded() const;
  /// Counts grounded time and puts the object back to rest when it is due.
  void Update() override;

 protected:
  /// Extra condition for settling (ragdolls settle only in Gameplay).
  virtual bool CanSettle() const { return true; }
  /// Puts the object back to its resting set-up.
  virtual void BackToRest() {}
};
