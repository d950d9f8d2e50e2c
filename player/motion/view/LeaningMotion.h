#pragma once
// Leans the camera or the item by the equipped item's leaning curves (the aiming set
// while aiming) at the animator's "Leaning Input".
#include "player/motion/view/Motion.h"

class LeaningMotion : public Motion {
 public:

 protected:
  void Tick(float dt, eng::Vec3& location, eng::Vec3& euler) override;
};
