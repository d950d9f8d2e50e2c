#pragma once
// Moves the item to its lowered offsets while the weapon is lowered near a wall (the
// animator's "Lowered"), back to zero otherwise.
#include "player/motion/view/Motion.h"

class LoweredMotion : public Motion {
 public:

 protected:
  void Tick(float dt, eng::Vec3& location, eng::Vec3& euler) override;
};
