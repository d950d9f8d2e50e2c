#pragma once
// A test launcher: when its key is pressed, every object tagged "Projectile" is removed and a
// fresh copy of the template leaves the launcher along its forward at initialVelocity.
#include <string>

#include "engine/core/Component.h"

namespace eng {
struct Template;
}

class ProjectileLauncher : public eng::Component {
 public:
  const eng::Template* projectile = nullptr;
  float initialVelocity = 50.f;
  /// SDL key name.
  std::string FireKey = "F";

  void Update() override;
  /// What the key does (also callable directly).
  void Launch();
};
