#pragma once
// The hand grenade the character throws: launched along its forward with a random force and
// spin, it bounces with an impact sound, and after its fuse it blows up: an effect on the
// ground below it, a push on every rigid body in range and damage to every target in range,
// each target at most once per blast. Colliders tagged "Player" are skipped entirely.
#include "engine/core/Component.h"

namespace eng {
struct Template;
}

class GrenadeScript : public eng::Component {
 public:
  /// Fuse, seconds.
  float grenadeTimer = 5.f;
  /// Optional effect placed on the ground below at the blast (a pooled fireball always plays).
  const eng::Template* explosionTemplate = nullptr;
  float radius = 25.f;
  float power = 350.f;
  float damage = 60.f;
  float minimumForce = 1500.f, maximumForce = 2500.f;
  /// Launch force, picked when created between the two bounds.
  float throwForce = 0.f;
  /// Clip played on every bounce.
  const char* impactSound = "impact";

  /// Picks the throw force and adds a random spin.
  void Awake() override;
  /// Launches it and lights the fuse.
  void Start() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  /// The blast; the grenade is destroyed afterwards.
  void Explode();

 private:
  eng::Routine IEFuse();
  bool exploded_ = false;
};
