#pragma once
// The main camera of the game scene. In the main menu, and whenever no player body is active,
// it orbits slowly over the current map (or the world's origin) so the menus stand over a
// living scene instead of a blank sky. While a body with its own camera is active, this camera
// is switched off (the body's camera is then the main one); a body without a camera is looked
// through from its eyes by this one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class WorldCamera : public eng::Component {
 public:
  /// Orbit radius and height above the centre, in metres, and speed in degrees per second.
  float orbitRadius = 45.f;
  float orbitHeight = 22.f;
  float orbitSpeed = 4.f;
  /// Eye height above a body's origin.
  float eyeHeight = 1.6f;

  /// True while orbiting (menu or no body).
  bool IsOrbiting() const { return orbiting_; }
  /// The orbit's current heading in degrees.
  float Heading() const { return heading_; }

  /// Places the camera for this frame (after the behaviours moved).
  void LateUpdate() override;

 private:
  bool orbiting_ = true;
  float heading_ = 20.f;
};
