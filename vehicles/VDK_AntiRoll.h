#pragma once
// Anti-roll bars: each physics step, for each left/right pair, pushes the more compressed side
// down and the other up by the difference of their suspension travel times force.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
}
class VDK_Wheel;

class VDK_AntiRoll : public eng::Component {
 public:
  struct Pair {
    eng::Handle<VDK_Wheel> leftWheel, rightWheel;
    float force = 1000;
  };
  eng::Handle<eng::Rigidbody> rigid;
  std::vector<Pair> wheels;

  void FixedUpdate() override;
};
