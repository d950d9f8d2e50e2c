#pragma once
// Holds the item at the offset of the current stance (running, aiming with the scope's own
// aiming offsets added, crouching or standing) plus the action offset, weighted by the
// animator's "Alpha Action Offset".
#include "player/motion/view/Motion.h"

class OffsetMotion : public Motion {
 public:

 protected:
  void Tick(float dt, eng::Vec3& location, eng::Vec3& euler) override;
};
