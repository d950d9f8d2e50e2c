#pragma once
// What a syringe dart does to the character or animal it strikes: grow or shrink by steps (the
// colliders follow the scale), or one of the target's syringe operations, or the infection.
#include "core/types/ISyringeHandler.h"
#include "core/types/SyringeType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class IInfectable;
class ISyringeTarget;

class SyringeHandler : public eng::Component, public ISyringeHandler {
 public:
  /// A shrink that would bring an axis of the local scale to this or below is refused, so a
  /// body never turns inside out whatever the template's scale.
  static constexpr float kMinAxisScale = 0.05f;
  int maxScale = 5;
  int minScale = -5;
  /// Local scale change per step, on each axis.
  float scaleStep = 0.1f;
  int currentScale = 0;

  /// Applies one effect. A value outside the ten syringes does nothing and is logged.
  void OnSyringeHit(SyringeType type) override;
  ISyringeTarget* SyringeTarget() const { return syringeTarget_; }
  IInfectable* Infectable() const { return infectable_; }

  void Awake() override;

 private:
  void Rescale(float delta);
  ISyringeTarget* syringeTarget_ = nullptr;
  IInfectable* infectable_ = nullptr;
};
