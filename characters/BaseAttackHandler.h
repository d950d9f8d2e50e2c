#pragma once
// How an attack is carried out. The attacker decides when to attack; the handler decides how
// (a delayed melee hit, a projectile, a beam, a cannon shell). Every operation does nothing in
// the base, so each handler overrides only the forms it gives a body.
#include "engine/core/Component.h"

class ITargetable;
namespace eng {
class Transform;
}

class BaseAttackHandler : public eng::Component {
 public:
  /// Attacks a target for `damage` (armed characters).
  virtual void Attack(ITargetable* target, int damage) { (void)target, (void)damage; }
  /// Fires in the handler's own aim (armed vehicles).
  virtual void Attack(int damage) { (void)damage; }
  /// Fires with no figures (planes).
  virtual void Attack() {}
  /// Attacks a placement (hunters).
  virtual void Attack(eng::Transform* target) { (void)target; }
  /// Ends a lasting attack (the laser beam).
  virtual void StopAttack() {}

 protected:
  BaseAttackHandler() = default;
};
