#pragma once
// Fits a hideable object's model when it becomes a disguise: four times its size, turned to its
// authored rest orientation; a character controller on the parent is enlarged to match.
// A disguise is enlarged once: by this, or by the copy's own ×4, never both.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ConfigModel : public eng::Component {
 public:
  eng::Vec3 defaultEuler{0};
  static constexpr float kScale = 4;
  void AutoConfig();
  bool Configured() const { return configured_; }

 private:
  bool configured_ = false;
};
