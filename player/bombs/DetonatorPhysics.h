#pragma once
// On an explosion effect: `delay` seconds after it appears, every rigid body on a collider
// within `radius` (all layers) is thrown by an explosion force of size × power at the effect's
// position, with radius size × radius and upward modifier size × 4.
#include "engine/core/Component.h"

class DetonatorPhysics : public eng::Component {
 public:
  float radius = 10.f;
  float power = 1000.f;
  float size = 1.f;
  float delay = 0.1f;

  void Start() override;
  /// The push itself (once per body).
  void Detonate();
};
