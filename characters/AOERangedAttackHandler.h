#pragma once
// The cannon of an armed vehicle: a shell created at the muzzle with the cannon's rotation and
// launched along the barrel.
#include "characters/BaseAttackHandler.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class ParticleSystem;
struct Template;
}  // namespace eng

class AOERangedAttackHandler : public BaseAttackHandler {
 public:
  /// The armed vehicle.
  eng::Handle<eng::GameObject> owner;
  const eng::Template* bulletTemplate = nullptr;
  /// Where the shell appears.
  eng::Handle<eng::GameObject> bulletPosition;
  /// The barrel: the shell takes its rotation.
  eng::Handle<eng::GameObject> cannon;
  eng::Handle<eng::ParticleSystem> attackVfx;
  /// Speed the shell leaves the barrel with, along the cannon's forward (0: the shell launches
  /// itself).
  float launchSpeed = 60.f;

  /// Fires one shell; the shell's own damage applies. Returns through lastShell for callers
  /// that need the shell (the vehicle registers its colliders with it as owners).
  void Attack(int damage) override;
  /// The shell of the last shot (empty before the first).
  eng::Handle<eng::GameObject> lastShell;
};
