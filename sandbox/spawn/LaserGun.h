#pragma once
// The spawn gun's firing beam: Fire shows the beam for 0.1 s. On creation the muzzle point is
// handed to the sandbox HUD's rotation panel, where pulled objects move towards it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sandbox/spawn/LaserRenderer.h"

class LaserGun : public eng::Component {
 public:
  /// Seconds a shot's beam shows.
  static constexpr float kBeamTime = 0.1f;
  /// The muzzle point.
  eng::Handle<eng::GameObject> firePoint;
  /// The beam; its object is inactive when not firing.
  eng::Handle<LaserRenderer> beam;

  /// Activates the beam and schedules StopLaser after kBeamTime (a second shot within that
  /// time schedules another stop; the first one still ends the beam).
  void Fire();
  /// Deactivates the beam object and empties its line.
  void StopLaser();
  /// True while the beam object is active.
  bool IsFiring() const;
  void Awake() override;
  void Start() override;
};
