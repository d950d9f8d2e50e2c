#pragma once
// The look pad: the free screen area that turns the view. Each frame it turns the finger's
// movement into a look input (pixels per frame × inputMultiplier, +y up); an action button
// held and dragged overrides it with its own drag (LookInput).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

class LookPad : public eng::Component, public eng::ui::PointerHandler {
 public:
  float inputMultiplier = 3.5f;

  /// The look input of this frame scaled by the frame time (what the camera look reads).
  eng::Vec2 TouchInput() const;
  /// The raw per-frame input.
  eng::Vec2 RawInput() const { return touchInput_; }
  bool IsPressed() const { return isPressed_; }
  bool IsOverride() const { return isOverride_; }
  void SetOverride(bool on) { isOverride_ = on; }
  /// An action button's drag takes over the look: input = v × 1.5.
  void LookInput(eng::Vec2 v) { touchInput_ = v * 1.5f; }

  uint32_t Wants() const override { return eng::ui::kPointerDown | eng::ui::kPointerUp | eng::ui::kDragEvents; }
  float DragThreshold() const override { return 0; }
  void OnPointerDown(eng::ui::PointerEventData& e) override;
  void OnDrag(eng::ui::PointerEventData& e) override;
  void OnPointerUp(eng::ui::PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;

 private:
  /// Screen pixels (y down) to a y-up point, so dragging up reads positive.
  static eng::Vec2 Up(eng::Vec2 p) { return {p.x, -p.y}; }
  eng::Vec2 touchInput_{0}, prevDelta_{0}, dragInput_{0};
  bool isPressed_ = false, isOverride_ = false;
  int pointer_ = -1000;
};
