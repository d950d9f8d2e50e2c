#pragma once
// On a ragdoll model: every limb body below it is kinematic from the first frame, and switched
// together when the ragdoll goes on or off.
#include "engine/core/Component.h"

class ModelController : public eng::Component {
 public:
  void Start() override { SetRigidbodiesKinematic(true); }
  /// Sets every Rigidbody below this object kinematic (true) or dynamic (false).
  void SetRigidbodiesKinematic(bool kinematic);
};
