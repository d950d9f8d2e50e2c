#pragma once
// The plain bullet: a small fast body that damages the first targetable thing it strikes
// (through ITargetable::TakeDamage, the rounded damage) and is removed at once after a
// damaging hit, after a short linger otherwise, or when its life time runs out. The player's
// own bullets never hit the current player character; none hits the owner colliders it was
// given. A bullet with a launch speed sets off by itself (characters' shots).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
}

class Projectile : public eng::Component {
 public:
  /// Seconds of life.
  float destroyAfter = 5.f;
  /// Removed at the first contact; otherwise it lingers between min and max destroy time.
  bool destroyOnImpact = false;
  float minDestroyTime = 0.05f, maxDestroyTime = 0.2f;
  /// Damage dealt, rounded half to even.
  float damage = 60.f;
  /// Shows a hit effect where it strikes (blood on "Blood"-tagged colliders).
  bool useHitEffect = true;
  /// True for the player's shots: the current player character's body is never hit. False for
  /// the characters' shots, which are meant to hit the player.
  bool sparePlayer = true;
  /// Speed along its forward given on its first frame when nothing launched it (its body is
  /// still at rest); 0 leaves the launch to the weapon.
  float launchSpeed = 0.f;

  /// Colliders it never hits (the shooter's); physics collisions with them are ignored.
  void RegisterOwner(const std::vector<eng::Collider*>& owners);
  /// Ignores the player character's body (when sparePlayer), sets off at launchSpeed when still
  /// at rest, and starts the life-time timer.
  void Start() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  /// True once it has hit something (it deals damage only once).
  bool HasHit() const { return hit_; }

 private:
  void IgnoreWith(eng::Collider* other);
  std::vector<eng::Handle<eng::Collider>> owners_;
  bool hit_ = false;
};
