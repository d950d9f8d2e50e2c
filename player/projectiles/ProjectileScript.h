#pragma once
// The explosive shell of ranged characters: it flies nose first along its velocity, and at the
// first contact with anything but the player or its owners it explodes once: every target
// within the radius takes the rounded damage once, every rigid body in range is pushed, and
// the shell hides and is removed destroyDelay later. Left alone it self-destructs (effect
// only) after explodeAfter when driven by a constant force, and is removed after despawnTime.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "player/projectiles/BlastTargets.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
struct Template;
}  // namespace eng

class ProjectileScript : public eng::Component {
 public:
  /// Driven by one push of constantForceSpeed on its first step (and the self-destruct timer)
  /// instead of the launch force.
  bool useConstantForce = false;
  float constantForceSpeed = 0.f;
  float explodeAfter = 5.f;
  bool hasStartedExplode = false, hasCollided = false;
  /// Optional effect placed at the blast (a pooled fireball always plays).
  const eng::Template* explosionTemplate = nullptr;
  /// Launch force along its forward; 0 when the launcher sets the velocity itself.
  float force = 5000.f;
  float despawnTime = 30.f;
  float radius = 50.f;
  float power = 250.f;
  float damage = 60.f;
  float destroyDelay = 1.f;
  /// Layers of shatter pieces pushed by the blast (no damage); 0 for none.
  uint32_t fakeModelLayer = FakeModelLayerMask();

  /// Colliders it never hits; physics collisions with them are ignored too.
  void RegisterOwner(const std::vector<eng::Collider*>& owners);
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  eng::Routine IESelfExplode();
  void Hide();
  bool IsOwner(const eng::Collider* c) const;
  std::vector<eng::Handle<eng::Collider>> owners_;
  bool firstStep_ = true;
};
