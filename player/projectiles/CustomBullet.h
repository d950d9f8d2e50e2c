#pragma once
// The heavy shell of vehicle cannons: pushed along its forward once at launch, it damages the
// target on the collider it strikes (that collider's own object only, not its parents) or
// lowers the health of a bomb it strikes, and is then removed at once. It never hits the
// player, key-triggered launchers or its owner colliders (the vehicle that fired it).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

class CustomBullet : public eng::Component {
 public:
  float destroyAfter = 10.f;
  bool destroyOnImpact = true;
  float minDestroyTime = 0.05f, maxDestroyTime = 0.2f;
  /// Launch force along its forward.
  float force = 5000.f;
  float damage = 60.f;
  /// On impact: hide the flight effect, stop, show the impact effect and linger destroyDelay.
  bool useParticle = false;
  eng::Handle<eng::GameObject> explodedVFX, moveVFX;
  float destroyDelay = 5.f;

  /// Colliders it never hits; physics collisions with them are ignored too.
  void RegisterOwner(const std::vector<eng::Collider*>& owners);
  void Start() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  std::vector<eng::Handle<eng::Collider>> owners_;
  bool hit_ = false;
};
