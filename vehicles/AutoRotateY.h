#pragma once
// A part that always turns about its own up axis.
#include "engine/core/Component.h"

class AutoRotateY : public eng::Component {
 public:
  /// Degrees per second.
  float rotationSpeed = 50;
  void Update() override;
};
