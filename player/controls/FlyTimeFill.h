#pragma once
// The jetpack's remaining flying time, shown as a radial fill on the Fly button
// (OnChangeFlyingTime: the fraction left, 0 to 1).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class FlyTimeFill : public eng::Component {
 public:
  /// The filled picture (on this object when unset).
  eng::Handle<eng::ui::Image> fill;

  void OnChangeFlyingTime(float fraction);
  void Awake() override;
  void OnDestroy() override;
};
