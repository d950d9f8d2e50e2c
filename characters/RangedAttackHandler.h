#pragma once
// A ranged attack from fire points used in turn (0, 1, 2, 0, …). With a projectile template the
// handler launches it towards the target and the projectile's own damage applies. Without one
// (the projectile kinds come with the weapons) it fires an instant shot: a physics ray from the
// fire point towards the target that damages the first targetable thing it meets, skipping the
// shooter's own colliders and stopped by anything else solid.
#include <string>
#include <vector>

#include "characters/BaseAttackHandler.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
class GameObject;
class ParticleSystem;
struct Template;
}  // namespace eng

class RangedAttackHandler : public BaseAttackHandler {
 public:
  /// The projectile launched; none for the instant ray shot.
  const eng::Template* bulletTemplate = nullptr;
  /// Where shots leave, used in turn.
  std::vector<eng::Handle<eng::GameObject>> firePoints;
  /// The shooter's own colliders (filled at creation): shots never hit them.
  std::vector<eng::Handle<eng::Collider>> ownerColliders;
  /// Muzzle effect, optional.
  eng::Handle<eng::ParticleSystem> vfx;
  /// The fire point of the next shot.
  int currentFirePointIndex = 0;
  /// Reach of the instant shot beyond the target's distance.
  float extraReach = 2.f;

  void Awake() override;
  /// Shoots at the target; logs "No fire points assigned!" and shoots nothing without points.
  void Attack(ITargetable* target, int damage) override;

 private:
  void FireRay(const eng::Vec3& from, ITargetable* target, int damage);
  bool IsOwnCollider(const eng::Collider* c) const;
};
