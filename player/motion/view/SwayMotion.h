#pragma once
// Sways the item with the look and the movement input (each clamped to length 1) through
// the item's horizontal and vertical sway curves, scaled by the scope's sway multiplier.
#include "player/motion/view/Motion.h"

class SwayMotion : public Motion {
 public:

 protected:
  void Tick(float dt, eng::Vec3& location, eng::Vec3& euler) override;
};
