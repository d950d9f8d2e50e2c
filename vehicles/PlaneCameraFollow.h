#pragma once
// The plane's chase camera: it sits behind and above the plane, looks along it, and carries a
// roll (dutch) angle that the roll buttons add to.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
}

class PlaneCameraFollow : public eng::Component {
 public:
  eng::Handle<eng::Camera> _camera;
  /// What it follows (the plane).
  eng::Handle<eng::GameObject> target;
  float distance = 14;
  float height = 4;
  /// The lens roll, degrees.
  float dutch = 0;

  /// Adds `angle` degrees to the lens roll.
  void Roll(float angle) { dutch += angle; }
  void Awake() override;
  void LateUpdate() override;
};
