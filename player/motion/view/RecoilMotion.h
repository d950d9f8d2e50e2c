#pragma once
// Kicks the camera or the item by the item's recoil curves (the standing or the aiming set,
// each with its multiplier) at the number of shots of the current burst.
#include "player/motion/view/Motion.h"

class RecoilMotion : public Motion {
 public:

 protected:
  void Tick(float dt, eng::Vec3& location, eng::Vec3& euler) override;
};
