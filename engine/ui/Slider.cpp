/*
 * Converts between a value, its 0..1 position and the pointer. Each setter and MoveTo cleans the
 * value, then has Refresh move the child anchors, and notifies last, so listeners see the finished
 * state. Changing the range or direction directly moves nothing until one of these runs again.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace eng::ui {

void Slider::Awake() {
  Selectable::Awake();
  value_ = Clean(value_);
  Refresh();
}

float Slider::Clean(float v) const {
  // Ordering the bounds allows a reversed range, since std::clamp requires lo <= hi. Non-finite
  // input becomes the lower bound.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  value_ = Clean(v);
  Refresh();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clean(v);
  Refresh();
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Holds for reversed ranges too: 7 between 10 and 0 gives -3 / -10 = 0.3.
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Refresh() {
  float t = NormalizedValue();
  bool h = direction == SliderDirection::LeftToRight;
  if (RectTransform* f = fillRect.Get()) {
    if (h) {
      f->anchorMin = Vec2(0, 0);
      f->anchorMax = Vec2(t, 1);
    } else {
      // Anchors grow downwards, so a value of 0.25 fills from 0.75 to 1.
      f->anchorMin = Vec2(0, 1 - t);
      f->anchorMax = Vec2(1, 1);
    }
  }
  if (RectTransform* hr = handleRect.Get()) {
    if (h) {
      hr->anchorMin = Vec2(t, 0);
      hr->anchorMax = Vec2(t, 1);
    } else {
      hr->anchorMin = Vec2(0, 1 - t);
      hr->anchorMax = Vec2(1, 1 - t);
    }
  }
}

void Slider::MoveTo(Vec2 screen) {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->ScreenRect();
  float t = direction == SliderDirection::LeftToRight ? (r.w > 0 ? (screen.x - r.x) / r.w : 0)
                                                      : (r.h > 0 ? (r.y + r.h - screen.y) / r.h : 0);
  float old = value_;
  value_ = Clean(Lerp(minValue, maxValue, Clamp01(t)));
  Refresh();
  if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  pressed_ = true;
  MoveTo(e.position);
}

void Slider::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Slider::OnDrag(PointerEventData& e) {
  // Requires an accepted press, so a drag begun while disabled moves nothing.
  if (pressed_ && IsInteractable()) MoveTo(e.position);
}

}  // namespace eng::ui
