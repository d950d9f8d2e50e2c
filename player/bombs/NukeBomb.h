#pragma once
// A test trigger for the nuke effect: pressing the fire button (left mouse button or Left Ctrl)
// places a copy of its template at its position and rotation.
#include "engine/core/Component.h"

namespace eng {
struct Template;
}

class NukeBomb : public eng::Component {
 public:
  const eng::Template* nukeTemplate = nullptr;

  /// Places one copy; returns it (null without a template).
  eng::GameObject* Spawn();
  void Update() override;
};
