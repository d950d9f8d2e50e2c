#pragma once
// A touch-drag pad: while a finger drags on it, touchInput is the finger's speed in pixels per
// second (read by the free camera, the car camera, the plane and the rocket). Action buttons
// may take it over (IsOverride) and write TouchInput from their own drag.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

class DragInput : public eng::Component, public eng::ui::PointerHandler {
 public:
  bool isPressing = false;
  /// Pixels per second.
  eng::Vec2 touchInput{0};
  /// Pointer positions: at the previous frame, and now.
  eng::Vec2 prevDelta{0}, dragInput{0};
  bool isOverride = false;

  float Horizontal() const { return touchInput.x; }
  float Vertical() const { return touchInput.y; }
  float Magnitude() const { return glm::length(touchInput); }
  bool IsPressing() const { return isPressing; }
  eng::Vec2 TouchInput() const { return touchInput; }
  void SetTouchInput(eng::Vec2 v) { touchInput = v; }
  bool IsOverride() const { return isOverride; }
  void SetIsOverride(bool on) { isOverride = on; }

  /// Pointer down at a position (pixels).
  void PointerDown(eng::Vec2 position);
  void Drag(eng::Vec2 position);
  void PointerUp();

  uint32_t Wants() const override { return eng::ui::kPointerDown | eng::ui::kPointerUp | eng::ui::kDragEvents; }
  float DragThreshold() const override { return 0; }
  void OnPointerDown(eng::ui::PointerEventData& e) override { PointerDown(e.position); }
  void OnDrag(eng::ui::PointerEventData& e) override { Drag(e.position); }
  void OnPointerUp(eng::ui::PointerEventData&) override { PointerUp(); }
  /// Speed from the movement since the last frame (unless overridden).
  void Update() override;
};
