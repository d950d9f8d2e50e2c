#pragma once
// Wheel dust and exhaust: one dust emitter per wheel, on while that wheel slips at least
// `slip`; the exhaust emits 1 to 20 puffs per second with the throttle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ParticleSystem;
}
class VDK_InputProcessor;
class VDK_Wheel;

class VDK_Particles : public eng::Component {
 public:
  eng::Handle<VDK_InputProcessor> inputProcessor;
  std::vector<eng::Handle<VDK_Wheel>> wheels;
  eng::Handle<eng::ParticleSystem> exhaustParticles;
  std::vector<eng::Handle<eng::ParticleSystem>> wheelParticles;
  float slip = 0.25f;

  /// Makes the dust emitters (and an exhaust at the car's back when none is set).
  void Start() override;
  void Update() override;
};
