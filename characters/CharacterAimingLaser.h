#pragma once
// A character's aiming laser: a beam object (line drawn from the fire point along the laser's
// forward, with a damaging trigger volume of the same length) that is on only while firing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class LineRenderer;
}  // namespace eng

class CharacterAimingLaser : public eng::Component {
 public:
  /// Where the beam starts.
  eng::Handle<eng::GameObject> firePoint;
  /// The beam object (line renderer and damage volume), inactive when not firing.
  eng::Handle<eng::GameObject> beam;
  /// Length of the beam.
  float length = 12.f;

  /// Switches the beam on.
  void Fire();
  /// Switches the beam off and empties its line.
  void StopLaser();
  bool IsFiring() const;

  /// Keeps the drawn line on the beam while firing.
  void LateUpdate() override;

 private:
  eng::LineRenderer* Line() const;
};
