#pragma once
// A scroll view: dragging (or the mouse wheel) over the viewport moves its content child,
// kept within bounds, with inertia after release. The content is anchored at the viewport's
// top-left; its size usually comes from a layout group with fitContent. Presses on buttons
// inside still click; a drag past the threshold scrolls instead and cancels the press.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

class ScrollRect : public Component, public PointerHandler {
 public:
  Handle<RectTransform> content;
  bool horizontal = false, vertical = true;
  bool inertia = true;
  /// Fraction of the velocity left after one second.
  float decelerationRate = 0.135f;
  /// Canvas units per wheel step.
  float scrollSensitivity = 60;

  /// 1 at the top (start), 0 at the bottom (end); 1 when the content fits.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);
  Vec2 Velocity() const { return velocity_; }

  uint32_t Wants() const override { return kDragEvents | kScroll | kPointerDown; }
  void OnPointerDown(PointerEventData&) override { velocity_ = Vec2(0); }
  void OnBeginDrag(PointerEventData&) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData&) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  /// The content's allowed offsets: [min, 0] on each axis (canvas units).
  Vec2 MinOffset() const;
  void Clamp();
  bool dragging_ = false;
  Vec2 velocity_{0};
  Vec2 dragMoved_{0};
};

}  // namespace eng::ui
