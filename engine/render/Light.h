#pragma once
// A directional light (the sun of each map): it shines along its object's forward axis with a
// colour and intensity, and casts the scene's shadows. The ambient light is part of the scene's
// RenderSettings.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1.f;
  bool shadows = true;
  /// 0 = shadows invisible, 1 = shadowed areas get ambient light only.
  float shadowStrength = 0.75f;

  /// The direction the light travels (its transform's forward axis).
  Vec3 Direction() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  int slot_ = -1;
};

}  // namespace eng
